// Preloaded into the real program (LD_PRELOAD) to give the account a home folder of the test's
// choosing, so that a program without HOME can be tested without touching the real account's home.
//   PHOTONWALK_ACCOUNT_HOME=folder   getpwuid(getuid()) answers with this home; other users as ever
#include <cstdlib>
#include <dlfcn.h>
#include <pwd.h>
#include <unistd.h>

extern "C" passwd* getpwuid(uid_t uid)
{
    using Function = passwd* (*)(uid_t);
    static const Function next = reinterpret_cast<Function>(dlsym(RTLD_NEXT, "getpwuid"));
    passwd* account = next ? next(uid) : nullptr;
    const char* home = std::getenv("PHOTONWALK_ACCOUNT_HOME");
    if (!home || uid != getuid())
        return account;
    static passwd answer;
    if (account)
        answer = *account;
    answer.pw_dir = const_cast<char*>(home);
    return &answer;
}
