// Makes the shipped, empty current-layout database at the path given, only
// when no file is there yet: a build never overwrites a user's data.
#include "core/DatabaseLayout.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: makedb PATH\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (QFileInfo::exists(path))
        return 0;
    try {
        CreateCurrentLayoutFile(path);
    } catch (const dao::DaoError& e) {
        std::fprintf(stderr, "makedb: %ld %s\n", e.Number(), qPrintable(e.Description()));
        return 1;
    }
    std::printf("made %s\n", qPrintable(path));
    return 0;
}
