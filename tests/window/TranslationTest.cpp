// The English translation: complete, in step with the texts of the sources, and what the program shows in English.
#include "window/app/translations/Language.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <set>
#include <tuple>
#include <vector>

namespace {

// Compares the translation files with the program's sources and with what the running program
// shows. A small reader turns a .ts file into a list of messages, and the tests build on it: one
// looks for unfinished or empty entries, one runs lupdate on a copy and compares the two sets of
// texts, and two switch the language and look texts up through Qt. The chosen language is shared
// by the whole process, so the tests that change it must end in Japanese.
struct Message {
    QString context, source, comment, translation, type;
    // Translation and type are left out of the order, so the sets below treat two messages as the
    // same when context, source and comment agree, even if their English differs.
    bool operator<(const Message& other) const
    {
        return std::tie(context, source, comment) < std::tie(other.context, other.source, other.comment);
    }
};

// Walks the file once, remembering the last context name for the messages that follow it. A
// message is stored when its translation element is reached, so source and comment must stand
// before that element, and a message without one is not returned.
std::vector<Message> ReadTs(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    std::vector<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message"))
            message = {context, {}, {}, {}, {}};
        else if (xml.name() == QLatin1String("source"))
            message.source = xml.readElementText();
        else if (xml.name() == QLatin1String("comment"))
            message.comment = xml.readElementText();
        else if (xml.name() == QLatin1String("translation")) {
            // The attributes have to be read first, because reading the element's text moves the
            // reader on to its end tag.
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            // Child elements are included since the default treats them as an error, which would
            // end the reading.
            message.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            messages.push_back(message);
        }
    }
    // The loop also stops at malformed XML, so without this check a broken file would pass for a
    // short one.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

std::string Describe(const Message& m) { return (m.context + QStringLiteral(": ") + m.source).toStdString(); }

} // namespace

// Every .ts file beside the program's, not only the English one: a new language is complete too.
TEST(Translation, EveryMessageHasItsEnglish)
{
    const QDir folder = QFileInfo(QStringLiteral(PHOTONWALK_TS_FILE)).dir();
    const QStringList files = folder.entryList({QStringLiteral("*.ts")}, QDir::Files);
    // An empty listing would let the loop below pass without checking anything.
    ASSERT_TRUE(files.contains(QFileInfo(QStringLiteral(PHOTONWALK_TS_FILE)).fileName()));
    for (const QString& file : files)
        for (const Message& m : ReadTs(folder.filePath(file))) {
            // A finished entry has no type attribute; lupdate marks an open one as unfinished.
            EXPECT_TRUE(m.type.isEmpty()) << file.toStdString() << ": " << Describe(m) << " is " << m.type.toStdString();
            EXPECT_FALSE(m.translation.trimmed().isEmpty()) << file.toStdString() << ": " << Describe(m);
        }
}

// lupdate over today's sources finds exactly the texts the file translates: none new, none gone.
TEST(Translation, HoldsExactlyTheTextsOfTheSources)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("photonwalk_en.ts"));
    // lupdate rewrites the file it is given, so it works on a copy and the one in the source tree
    // stays as it is.
    ASSERT_TRUE(QFile::copy(QStringLiteral(PHOTONWALK_TS_FILE), copy));
    QProcess lupdate;
    // Dropping obsolete entries is what makes a text that is gone from the sources disappear from
    // the copy. Otherwise it would remain there and the second loop below could not notice it.
    lupdate.start(QStringLiteral(PHOTONWALK_LUPDATE),
                  {QStringLiteral("-silent"), QStringLiteral("-no-obsolete"), QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral("-I"), QStringLiteral(PHOTONWALK_SOURCE_DIR),
                   QStringLiteral("@") + QStringLiteral(PHOTONWALK_TRANSLATED_SOURCES), QStringLiteral("-ts"), copy});
    // Waits up to two minutes, and is also false when the tool could not be started.
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    const std::vector<Message> committed = ReadTs(QStringLiteral(PHOTONWALK_TS_FILE));
    const std::vector<Message> found = ReadTs(copy);
    // Sets allow the comparison in both directions: what only the copy has is new, what only the
    // committed file has is gone.
    const std::set<Message> before(committed.begin(), committed.end()), after(found.begin(), found.end());
    for (const Message& m : after)
        EXPECT_TRUE(before.contains(m)) << "not in the translation yet: " << Describe(m);
    for (const Message& m : before)
        EXPECT_TRUE(after.contains(m)) << "no longer in the sources: " << Describe(m);
}

TEST(Translation, EnglishIsWhatTheProgramShowsOnceChosen)
{
    const std::vector<Message> messages = ReadTs(QStringLiteral(PHOTONWALK_TS_FILE));
    ASSERT_FALSE(messages.empty());
    // The tests after this one in the same process expect the Japanese they assert on.
    const auto japaneseAgain = qScopeGuard([] { UseLanguage(QStringLiteral("ja")); });
    ASSERT_TRUE(UseLanguage(QStringLiteral("en")));
    for (const Message& m : messages) {
        // Named variables keep the bytes alive, as constData only points into them.
        const QByteArray context = m.context.toUtf8(), source = m.source.toUtf8(), comment = m.comment.toUtf8();
        EXPECT_EQ(QCoreApplication::translate(context.constData(), source.constData(),
                                              comment.isEmpty() ? nullptr : comment.constData()),
                  m.translation)
            << Describe(m);
    }
    // A language without a translation is refused with false.
    EXPECT_FALSE(UseLanguage(QStringLiteral("fr")));
}

// Japanese chosen after English, even English chosen twice, is the text as written again.
TEST(Translation, JapaneseComesBackOnceChosen)
{
    const std::vector<Message> messages = ReadTs(QStringLiteral(PHOTONWALK_TS_FILE));
    ASSERT_FALSE(messages.empty());
    const Message& m = messages.front();
    const QByteArray context = m.context.toUtf8(), source = m.source.toUtf8();
    // Chosen twice on purpose: if each call left a translator of its own installed, going back to
    // Japanese could remove one and still show English.
    ASSERT_TRUE(UseLanguage(QStringLiteral("en")));
    ASSERT_TRUE(UseLanguage(QStringLiteral("en")));
    EXPECT_EQ(QCoreApplication::translate(context.constData(), source.constData()), m.translation);
    ASSERT_TRUE(UseLanguage(QStringLiteral("ja")));
    // The Japanese texts are the source texts themselves, so the lookup has to return its own key.
    EXPECT_EQ(QCoreApplication::translate(context.constData(), source.constData()), m.source) << Describe(m);
}
