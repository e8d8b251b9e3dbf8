// The gallery: a list in icon mode whose items carry each file's own title and description.
#include "window/workbench/SampleGallery.h"

#include "window/app/translations/Language.h"
#include "document/samples/SampleTexts.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A fifth of the scene's 1000 x 700: the tube and its mirrors still show.
constexpr QSize kThumbnail(200, 140);

} // namespace

SampleGallery::SampleGallery(QWidget* parent, const QStringList& files)
    : QDialog(parent), list_(new QListWidget(this)), description_(new QLabel(this))
{
    setObjectName(QStringLiteral("samplegallery"));
    setWindowTitle(QCoreApplication::translate("Workbench", "サンプル"));
    list_->setViewMode(QListView::IconMode);
    list_->setIconSize(kThumbnail);
    list_->setGridSize(kThumbnail + QSize(40, 60));
    list_->setResizeMode(QListView::Adjust);
    list_->setMovement(QListView::Static);
    list_->setWordWrap(true);
    const bool english = LanguageInUse() == QLatin1String("en");
    for (const QString& file : files) {
        const SampleTexts texts = ReadSampleTexts(file);
        const QString title = texts.Title(english).isEmpty() ? QFileInfo(file).fileName() : texts.Title(english);
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(QImage(file).scaled(kThumbnail, Qt::KeepAspectRatio, Qt::SmoothTransformation))),
                                         title, list_);
        item->setData(Qt::UserRole, file);
        item->setToolTip(texts.Description(english));
    }
    description_->setWordWrap(true);
    description_->setMinimumHeight(description_->fontMetrics().lineSpacing() * 2);
    connect(list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        description_->setText(item ? item->toolTip() : QString());
    });
    connect(list_, &QListWidget::itemActivated, this, [this] { Open(); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Open(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addWidget(description_);
    layout->addWidget(buttons);
    // Four thumbnails a row and two rows where the screen has room; the layout keeps it within smaller ones.
    resize(4 * (kThumbnail.width() + 40) + 40, 2 * (kThumbnail.height() + 60) + 120);
    if (list_->count() > 0)
        list_->setCurrentRow(0);
}

QString SampleGallery::ShownDescription() const { return description_->text(); }

void SampleGallery::Open()
{
    if (!list_->currentItem())
        return;
    chosen_ = list_->currentItem()->data(Qt::UserRole).toString();
    accept();
}
