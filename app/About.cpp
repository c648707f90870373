/*
 * Builds the fixed-size About dialog. The constructor fixes the window's size and fills it with
 * one raised AnchoredPanel. It then calls placeHeading, placeLinks and placeClosing to put each
 * widget at fixed coordinates, and calls FormCreate last to write the texts of labelInfo and
 * labelAutor, which are created empty. Clicking the two link labels passes a web URL or a mailto
 * address to platform::qt::shellOpen, and the OK button and Escape close the dialog. On each show
 * the dialog is centred on the screen and OK takes the focus.
 */
#include "app/About.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <string>

#include "app/AnchoredPanel.h"
#include "app/FormSupport.h"
#include "app/Icons.h"
#include "app/LinkLabel.h"
#include "app/MakerInfo.h"
#include "platform/qt/QtText.h"
#include "platform/qt/Shell.h"

namespace app {

namespace {

using platform::qt::toQString;

// Both setFixedSize and the AnchoredPanel take this size, so the dialog and its page match, and
// the rectangles given to place below are laid out within it.
constexpr QSize kClientSize{384, 244};
const QColor kLinkColor{0, 0, 255};

// Makes a label with the given text and font. The colour goes into the palette's WindowText role
// only when one is passed, because a default-constructed QColor is invalid and then leaves the
// inherited text colour alone.
QLabel* label(const std::string& text, const QFont& font, QColor color = {}) {
    auto* result = new QLabel(toQString(text));
    result->setFont(font);
    if (color.isValid()) {
        QPalette palette = result->palette();
        palette.setColor(QPalette::WindowText, color);
        result->setPalette(palette);
    }
    return result;
}

// The description, five lines.
std::string descriptionText() {
    // The literals are split wherever an escaped byte is followed by a letter that is a hex digit,
    // because a hex escape would otherwise swallow that letter. The web address is appended after
    // them, so the last line ends with it and a full stop.
    return std::string(
               "Stanjomer je besplatan program koji omogu\xe6"
               "ava\n"
               "pra\xe6"
               "enje promena u jedinstvenoj evidenciji akcionara\n"
               "Centralnog Registra HoV (CRHoV). Vi\x9a"
               "e informacija\n"
               "i uputstvo za kor\x9a\xe6"
               "enje programa mogu se prona\xe6i\n"
               "na Internet lokaciji ") +
           maker::kWebAddress + ".";
}

}  // namespace

// The order matters: FormCreate writes into labelInfo and labelAutor, which exist only after
// placeHeading and placeClosing have run.
TformAbout::TformAbout(QWidget* parent) : QDialog(parent) {
    setObjectName("formAbout");
    setWindowTitle(toQString("O programu"));
    setFont(formFont("Verdana", 12));
    setWindowIcon(programIcon());
    // The window refuses every resize.
    setFixedSize(kClientSize);
    // This also asks the Windows window manager for a fixed-size frame. Other platforms ignore
    // this hint.
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    setSizeGripEnabled(false);

    auto* page = new AnchoredPanel(kClientSize);
    page->setFrameStyle(QFrame::Panel | QFrame::Raised);
    page->setAccessibleName(toQString("O programu"));
    // The layout has zero margins, so the panel covers the whole client area of the dialog.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);

    placeHeading(*page);
    placeLinks(*page);
    placeClosing(*page);
    FormCreate();
}

// The picture, the product's name and version, and the description under them.
void TformAbout::placeHeading(AnchoredPanel& page) {
    auto* picture = new QLabel;
    picture->setPixmap(programPixmap(32));
    page.place(picture, {24, 16, 32, 32});
    page.place(label(maker::kProductName, formFont("Tahoma", 15, true)), {64, 14, 200, 19});
    page.place(label(std::string("verzija ") + maker::kVersion, formFont("Tahoma", 12, true)),
               {64, 34, 200, 16});

    // It is left empty here, and FormCreate fills it in once the whole page exists.
    labelInfo = new QLabel;
    labelInfo->setObjectName("labelInfo");
    // Top alignment makes the multi-line description start at the top of its rectangle instead of
    // sitting centred in it vertically.
    labelInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    page.place(labelInfo, {24, 56, 353, 81});
}

void TformAbout::placeLinks(AnchoredPanel& page) {
    QFont linkFont = formFont("Tahoma", 12, true);
    // Only the web link is underlined. The e-mail link gets the same bold Tahoma without the
    // underline.
    linkFont.setUnderline(true);
    labelWeb = new LinkLabel(toQString(maker::kWebHost));
    labelWeb->setObjectName("labelWeb");
    labelWeb->setFont(linkFont);
    labelWeb->setToolTip(toQString(std::string("Posetite ") + maker::kWebHost));
    // The label shows kWebHost, but labelWebClick opens kWebAddress.
    labelWeb->onClick = [this] { labelWebClick(); };
    labelEmail = new LinkLabel(toQString(maker::kEmail));
    labelEmail->setObjectName("labelEmail");
    labelEmail->setFont(formFont("Tahoma", 12, true));
    // The literal is split after the escaped byte for the same hex-escape reason as in
    // descriptionText.
    labelEmail->setToolTip(toQString(std::string("Po\x9a"
                                                 "aljite e-mail na ") +
                                     maker::kEmail));
    labelEmail->onClick = [this] { labelEmailClick(); };
    // The static_casts give the initializer list a single element type, QLabel*, and both links
    // then get the same blue text colour through their palettes.
    for (QLabel* link : {static_cast<QLabel*>(labelWeb), static_cast<QLabel*>(labelEmail)}) {
        QPalette palette = link->palette();
        palette.setColor(QPalette::WindowText, kLinkColor);
        link->setPalette(palette);
    }
    page.place(labelWeb, {24, 142, 240, 16});
    page.place(labelEmail, {24, 167, 240, 16});
}

// The author, the maker's notice and the OK button.
void TformAbout::placeClosing(AnchoredPanel& page) {
    // The label is created with an empty std::string, and FormCreate adds the author's name later.
    labelAutor = label({}, formFont("Verdana", 12, true));
    labelAutor->setObjectName("labelAutor");
    page.place(labelAutor, {24, 192, 250, 16});
    // The notice wraps beside the OK button rather than running under it.
    labelNotice = label(maker::kNotice, formFont("Verdana", 12, true));
    labelNotice->setObjectName("labelNotice");
    // The notice runs 250 pixels from x 24, so it ends at 274, short of the OK button's left edge
    // at 280.
    labelNotice->setWordWrap(true);
    labelNotice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    page.place(labelNotice, {24, 209, 250, 32});

    btnOk = new QPushButton(toQString("OK"));
    btnOk->setObjectName("btnOk");
    // As the default button, OK is pressed by Enter anywhere in the dialog.
    btnOk->setDefault(true);
    page.place(btnOk, {280, 194, 89, 29});
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
}

void TformAbout::FormCreate() {
    // Routes the dialog's key presses to FormKeyDown, which closes the dialog on Escape.
    new KeyPreview(*this, [this](QKeyEvent& key) { return FormKeyDown(key); });
    labelInfo->setText(toQString(descriptionText()));
    labelAutor->setText(toQString(std::string("Autor programa: ") + maker::kAuthor));
}

// Centring runs on every show, after the base class has shown the window. The focus then goes to
// OK so a single key closes the dialog.
void TformAbout::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreOnScreen(*this);
    btnOk->setFocus();
}

bool TformAbout::FormKeyDown(QKeyEvent& key) {
    return closeOnEscape(*this, key);
}

void TformAbout::btnOkClick() {
    close();
}

void TformAbout::labelWebClick() {
    // The address is read as a Latin-1 byte string.
    platform::qt::shellOpen(QUrl(QString::fromLatin1(maker::kWebAddress)));
}

void TformAbout::labelEmailClick() {
    // The mailto: prefix turns the bare address into a mail URL for shellOpen.
    platform::qt::shellOpen(QUrl(QStringLiteral("mailto:") + QString::fromLatin1(maker::kEmail)));
}

}  // namespace app
