// Writes the .gpl format: a header, then "red green blue<TAB>name" per colour.
#include "samples/GimpPalette.h"

#include "scenefile/Materials.h"

QByteArray GimpPalette()
{
    QByteArray text = "GIMP Palette\nName: Photonwalk materials\nColumns: 1\n"
                      "# The blue value of a pixel is its material code; red and green are free.\n";
    for (const Material& m : kMaterials)
        text += QByteArray::number(m.red).rightJustified(3) + ' ' + QByteArray::number(m.green).rightJustified(3) + ' ' +
                QByteArray::number(m.blue).rightJustified(3) + '\t' + m.japanese + ' ' + m.english + " (" +
                QByteArray::number(m.code) + ")\n";
    return text;
}
