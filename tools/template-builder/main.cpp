// Writes the 29 regional template files of the kit table into the folder given as the only
// argument: each is the default codeplug of the kit's region and model, with the kit number.
//   ostrelo-templates <folder>
#include "codeplug/cpg_format.h"
#include "codeplug/default_codeplug.h"
#include "codeplug/kit_table.h"

#include <QDir>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: ostrelo-templates <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "ostrelo-templates: cannot create %s\n", argv[1]);
        return 1;
    }
    for (const KitRow& kit : KitTable) {
        const QString path = folder.filePath(QString::fromLatin1(kit.templateFile));
        QString error;
        if (!WriteCpgFile(path, BuildTemplateImage(kit), &error)) {
            std::fprintf(stderr, "ostrelo-templates: %s: %s\n", qPrintable(path), qPrintable(error));
            return 1;
        }
    }
    return 0;
}
