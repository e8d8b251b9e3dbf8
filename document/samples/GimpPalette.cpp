// Writes the .gpl format: a header, then "red green blue<TAB>name" per colour.
#include "document/samples/GimpPalette.h"

#include "document/scenefile/Materials.h"

QByteArray GimpPalette()
{
    QByteArray text = "GIMP Palette\nName: Photonwalk materials\nColumns: 1\n"
                      "# The blue value of a pixel is its material code. A wall's red value is its\n"
                      "# reflectance, red / 255 (0: the scene's value); other red and green values are free.\n";
    for (const Material* material : kEditorMaterials) {
        const Material& m = *material;
        // Numbers are padded on the left to three places, so 5, 40 and 192 give "  5  40 192" and
        // the columns line up. The code in brackets repeats in the name what the blue value stands
        // for in a scene.
        text += QByteArray::number(m.red).rightJustified(3) + ' ' + QByteArray::number(m.green).rightJustified(3) + ' ' +
                QByteArray::number(m.blue).rightJustified(3) + '\t' + m.japanese + ' ' + m.english + " (" +
                QByteArray::number(m.code) + ")\n";
    }
    return text;
}
