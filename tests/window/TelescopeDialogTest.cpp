// ファイル > 新しい望遠鏡… over the real window: the fields, the live figures and preview, and the
// telescope built as a scene step that undo takes back.
#include "document/designer/DesignKeys.h"
#include "window/designer/TelescopeDialog.h"
#include "window/scene/ScenePicture.h"
#include "tests/support/BenchFixture.h"
#include "window/workbench/Workbench.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include "document/scenefile/PrimaryText.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

// Drives the telescope designer in two ways. Two tests construct the dialog directly on the main
// window, type into its fields and read back its labels and its design without ever showing it.
// The other test goes through the menu entry, answers the modal dialog from a queued timer, and
// compares the document's scene with one computed straight from the same keys. Typed text is the
// only input, and each edit must already be reflected in the dialog by the next line, because no
// event loop runs in between.
class TelescopeDialogTest : public BenchTest {};

// Fields are looked up by design key and must be line edits; a combo box such as "primary" would
// fail the cast. The ASSERT leaves only this function, so the calling test carries on after a
// failure.
void Enter(const TelescopeDialog& dialog, const char* key, const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(dialog.Field(key));
    ASSERT_NE(edit, nullptr) << key;
    edit->setText(text);
}

QPushButton* Button(const TelescopeDialog& dialog, QDialogButtonBox::StandardButton which)
{
    return dialog.findChild<QDialogButtonBox*>()->button(which);
}

// Builds the reference telescope without the dialog. std::get throws if the keys do not parse or
// the design is refused, so pass only keys that can be built.
DesignedTelescope Expected(const QString& keys)
{
    return std::get<DesignedTelescope>(DesignTelescope(std::get<TelescopeDesign>(ParseDesignKeys(keys))));
}

// Runs `answer` on the dialog the menu entry opens, once it is shown.
void WithDialog(std::function<void(TelescopeDialog&)> answer)
{
    // Must be queued before the action is triggered: trigger() blocks in the modal dialog, and
    // that dialog's own event loop is what fires the timer. The answer is captured by value
    // because this function has returned by then. It has to close the dialog, or trigger() never
    // returns.
    QTimer::singleShot(0, [answer] {
        auto* dialog = dynamic_cast<TelescopeDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "the menu entry opens the designer";
        answer(*dialog);
    });
}

} // namespace

TEST_F(TelescopeDialogTest, FiguresAndPreviewFollowTheFields)
{
    TelescopeDialog dialog(Form1);
    // A design key added without a matching field in the dialog fails here.
    for (const DesignKey& key : DesignKeys())
        EXPECT_NE(dialog.Field(key.key), nullptr) << key.key;
    Enter(dialog, "aperture", "200");
    Enter(dialog, "focal-length", "900");
    Enter(dialog, "tube", "240");
    Enter(dialog, "focuser-height", "60");
    Enter(dialog, "diagonal", "50");
    ASSERT_TRUE(dialog.Designed()) << dialog.Problem().toStdString();
    EXPECT_TRUE(Button(dialog, QDialogButtonBox::Ok)->isEnabled());
    // N = 4.5, L = 180, fully illuminated 12.5 mm, obstruction 25 % by diameter and 6.25 % by area.
    const QString figures = dialog.Figures().text();
    // L is half the tube plus the focuser height, 240 / 2 + 60 = 180. The lit field is (50 * 900 -
    // 180 * 200) / (900 - 180) = 12.5, and 6.25 % appears rounded as 6.3 %.
    for (const char* shown : {"F4.50", "12.5 mm", "25.0 %", "6.3 %", "180.0 mm", "2.78 mm"})
        EXPECT_TRUE(figures.contains(QString::fromUtf8(shown))) << shown << " in " << figures.toStdString();
    const QImage before = dialog.Preview().pixmap().toImage();
    EXPECT_FALSE(before.isNull());

    // Relies on the order of the combo box entries: index 1 has to be the sphere.
    qobject_cast<QComboBox*>(dialog.Field("primary"))->setCurrentIndex(1);
    ASSERT_TRUE(dialog.Designed());
    EXPECT_EQ(dialog.Designed()->scene.metadata.primary.shape, PrimaryShape::Sphere);
    Enter(dialog, "diagonal", "70");
    EXPECT_TRUE(dialog.Figures().text().contains("35.0 %")) << dialog.Figures().text().toStdString();
    EXPECT_NE(dialog.Preview().pixmap().toImage(), before) << "the preview shows the larger diagonal";

    // A value not of its form, and a telescope that cannot be built: said, and no OK.
    const std::pair<const char*, const char*> bad[] = {{"diagonal", "big"}, {"diagonal", "300"}, {"aperture", ""}};
    // Entries pile up: the diagonal is still 300 when the aperture is emptied. The check after the
    // loop therefore depends on the aperture case being last, and on its message being the one
    // reported.
    for (const auto& [key, text] : bad) {
        Enter(dialog, key, QString::fromUtf8(text));
        EXPECT_FALSE(dialog.Designed()) << key << "=" << text;
        EXPECT_FALSE(dialog.Problem().isEmpty());
        EXPECT_FALSE(Button(dialog, QDialogButtonBox::Ok)->isEnabled());
        EXPECT_TRUE(dialog.Figures().text().isEmpty());
    }
    EXPECT_TRUE(dialog.Problem().contains(QStringLiteral("口径"))) << dialog.Problem().toStdString();
    // The aperture has no default to fall back on, so it is restored first; the emptied diagonal
    // then takes its default.
    Enter(dialog, "aperture", "200");
    Enter(dialog, "diagonal", "");
    ASSERT_TRUE(dialog.Designed());
    // An empty field shows the default it stands for.
    EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.Field("diagonal"))->placeholderText(), "51");
    EXPECT_TRUE(dialog.Problem().isEmpty());
}

TEST_F(TelescopeDialogTest, BuildingIsASceneStepThatUndoTakesBack)
{
    // A copy taken before anything is built, to compare with after the undo.
    const Scene builtIn = bench->Doc().SceneInUse();
    QAction* entry = bench->Action("newtelescope");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("新しい望遠鏡(&T)…"));

    // Cancelled: nothing changes.
    WithDialog([](TelescopeDialog& dialog) { Button(dialog, QDialogButtonBox::Cancel)->click(); });
    entry->trigger();
    EXPECT_FALSE(bench->CanUndo());

    WithDialog([](TelescopeDialog& dialog) {
        Enter(dialog, "aperture", "200");
        Enter(dialog, "focal-length", "900");
        Enter(dialog, "baffles", "300:12");
        Button(dialog, QDialogButtonBox::Ok)->click();
    });
    entry->trigger();
    // Has to list the same values as typed above; fields left untouched must give the same
    // defaults as keys left out.
    const DesignedTelescope expected = Expected("aperture=200,focal-length=900,baffles=300:12");
    EXPECT_EQ(bench->Doc().SceneInUse().picture, expected.scene.picture);
    EXPECT_EQ(bench->Doc().SceneInUse().metadata, expected.scene.metadata);
    EXPECT_EQ(Form1->windowTitle(), SceneTitle(expected.scene.metadata.title));
    // RGB32 pixels read back with full alpha, as qRgb() gives, so the comparison is on colour
    // alone.
    EXPECT_EQ(Form1->Image2->Picture->Bitmap()->Image().convertToFormat(QImage::Format_RGB32).pixel(expected.layout.endX, expected.layout.axisY),
              qRgb(0, 0, 0))
        << "the scene layer shows the new tube's end wall";
    ASSERT_TRUE(bench->CanUndo());
    bench->Undo();
    EXPECT_EQ(bench->Doc().SceneInUse().picture, builtIn.picture);
    EXPECT_EQ(bench->Doc().SceneInUse().metadata, builtIn.metadata);
    EXPECT_EQ(Form1->windowTitle(), SceneTitle({}));
    bench->Redo();
    EXPECT_EQ(bench->Doc().SceneInUse().picture, expected.scene.picture);
}

TEST_F(TelescopeDialogTest, WarnsOfAFaultyDesignAndStillBuildsIt)
{
    struct Case {
        std::vector<std::pair<const char*, const char*>> fields;
        const char* warned; // a part of the warning, as the report's text says it
    };
    const Case cases[] = {
        {{{"aperture", "200"}, {"focal-length", "1000"}, {"diagonal", "30"}}, "視野の中心さえ"},
        {{{"aperture", "250"}, {"focal-length", "1250"}, {"baffles", "500:40"}}, "23.75 mm"},
    };
    for (const Case& c : cases) {
        // A fresh dialog for each case, so that no value carries over from the one before.
        TelescopeDialog dialog(Form1);
        for (const auto& [key, text] : c.fields)
            Enter(dialog, key, QString::fromUtf8(text));
        ASSERT_TRUE(dialog.Designed()) << dialog.Problem().toStdString();
        EXPECT_TRUE(Button(dialog, QDialogButtonBox::Ok)->isEnabled()) << "a warned design can be built";
        // Each case must raise exactly one warning, since the label is then compared with that
        // single text; this also guards the index below.
        ASSERT_EQ(dialog.Designed()->warnings.size(), 1u);
        EXPECT_EQ(dialog.Warnings().text(), dialog.Designed()->warnings[0].text);
        EXPECT_TRUE(dialog.Warnings().text().contains(QString::fromUtf8(c.warned))) << dialog.Warnings().text().toStdString();
    }
    // A sound design says nothing, and the field is the drawtube's: (31.75 * 1000 - 60 * 200) / 940 = 21.0 mm.
    TelescopeDialog sound(Form1);
    Enter(sound, "aperture", "200");
    Enter(sound, "focal-length", "1000");
    Enter(sound, "diagonal", "60");
    ASSERT_TRUE(sound.Designed());
    EXPECT_TRUE(sound.Warnings().text().isEmpty());
    // The smaller of two limits counts: 21.0 mm from the drawtube against 29.3 mm from the
    // diagonal, which fits L = 180: (60 * 1000 - 180 * 200) / 820 = 29.27.
    EXPECT_TRUE(sound.Figures().text().contains(QStringLiteral("完全照明視野（接眼筒で決まる）: 21.0 mm"))) << sound.Figures().text().toStdString();
    EXPECT_TRUE(sound.Figures().text().contains(QStringLiteral("29.3 mm"))) << "what the diagonal alone would light";
}
