// A build-time tool of the tests: writes the built-in telescope's material codes, one byte a pixel,
// column after column, for the kernel's tests, which link no Qt and so cannot draw it.
#include "document/scenefile/BuiltInScene.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: photonwalk_telescope_codes <output file>\n", stderr);
        return 2;
    }
    const QImage picture = BuiltInScene().picture;
    QByteArray codes;
    codes.reserve(kPlaneWidth * kPlaneHeight);
    for (int x = 0; x < kPlaneWidth; ++x)
        for (int y = 0; y < kPlaneHeight; ++y)
            codes.append(static_cast<char>(picture.constScanLine(y)[3 * x]));
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out || std::fwrite(codes.constData(), 1, static_cast<std::size_t>(codes.size()), out) != static_cast<std::size_t>(codes.size()) ||
        std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
