/*
 * Builds the about dialog: fixed-size, modal and white, with every child placed at absolute pixel
 * coordinates. Clicks decide when it closes: the dialog's own left-button press accepts it,
 * Divider and ClickLabel accept presses so they never reach it, and the two link rows hand a URL
 * to the launcher before accepting. The animation is a QTimer stepping one frame every 100 ms,
 * started on show and stopped on hide, so it runs only while the dialog is visible. Texts carry
 * the About translation context and are translated when the widgets are made.
 */
#include "windows/gui/show_about.h"

#include <QCoreApplication>
#include <QFrame>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QUrl>
#include <algorithm>

#include "base/product.h"
#include "gui/desktop_launcher.h"
#include "windows/gui/about_pictures.h"

namespace kestrova {

namespace {

// A text for people, in the interface's language.
QString Tr(const char* source) {
    // The context must match the QT_TRANSLATE_NOOP marks below, or the marked texts find no
    // translation.
    return QCoreApplication::translate("About", source);
}

QString Text(std::string_view utf8) {
    // The size is passed explicitly because a string_view need not end in a null character.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// QT_TRANSLATE_NOOP only marks the text for extraction and leaves the source string as is; Tr
// translates it where it is used.
const char kDescription[] = QT_TRANSLATE_NOOP(
    "About",
    "Программа предназначена для подсчета денег за проведенное время в Интернете.\n"
    "В данной версии реализованы лишь базовые возможности. Если вы заметили ошибки в программе "
    "(в том числе и орфографические) или хотите помочь в её дальнейшем развитии, то просьба "
    "обратиться к автору программы.");

const char kAcknowledgements[] =
    QT_TRANSLATE_NOOP("About",
                      "Хостинг для сайта предоставил:\n"
                      "сайт проекта Kestrova, его разработчики\n"
                      "\n"
                      "Помощь в тестировании и раскрутка:\n"
                      "все, кто сообщал об ошибках и присылал предложения на адрес разработчиков\n"
                      "\n"
                      "Тестеры (подробнее в Help): \n"
                      "пользователи, проверявшие сборки в GNOME, KDE и Xfce\n"
                      "\n"
                      "Благодарности:\n"
                      "проектам Qt, GoogleTest и Debian, на которых построена программа\n"
                      "Спасибо всем, кто помогал находить ошибки и давал советы!");

// A horizontal line that keeps the clicks on it: the window stays open.
class Divider : public QFrame {
public:
    Divider(QWidget* parent, int x, int y, int width) : QFrame(parent) {
        setObjectName(QStringLiteral("Divider"));
        setFrameShape(QFrame::HLine);
        setFrameShadow(QFrame::Sunken);
        setGeometry(x, y, width, 4);
    }

protected:
    // Accepting the press stops it from propagating to the dialog, whose own press handler would
    // close it.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
};

// Pixel size rather than point size keeps the text matched to the fixed pixel layout whatever the
// screen's DPI.
QFont LabelFont(bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    font.setBold(bold);
    return font;
}

}  // namespace

// Accepted so the press never reaches the dialog; the slot connected to clicked decides what the
// click does.
void ClickLabel::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit clicked();
}

// CustomizeWindowHint with only WindowTitleHint leaves a bare title bar, without the close or
// other buttons.
TShowAbout::TShowAbout(DesktopLauncher& launcher, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      launcher_(launcher) {
    setObjectName(QStringLiteral("ShowAbout"));
    setModal(true);
    setWindowTitle(QCoreApplication::translate("About", "О программе..."));
    // Fixed because every child below is placed at absolute coordinates within 508 × 331.
    setFixedSize(kWidth, kHeight);
    setStyleSheet(QStringLiteral("#ShowAbout { background: white; }"));

    auto* banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("Banner"));
    banner->setGeometry(208, 8, 200, 40);
    banner->setPixmap(AboutBanner());
    animate_ = new QLabel(this);
    animate_->setObjectName(QStringLiteral("Animate"));
    animate_->setGeometry(8, 24, 121, 137);
    // Frame 0 is set before the timer's first tick, so the label is never empty when the dialog
    // appears.
    animate_->setPixmap(AboutAnimationFrame(0));

    // Caption and value sit over the clear top left of the animation picture, which begins under
    // them at (8, 24).
    AddLabel("Version", QCoreApplication::translate("About", "Версия:"), 16, 24, true);
    AddLabel("VersionINT", QString::fromUtf8(product::kVersion.data(), product::kVersion.size()),
             16, 40, false);

    auto* description = new QLabel(Tr(kDescription), this);
    description->setObjectName(QStringLiteral("Description"));
    description->setFont(LabelFont(false));
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    description->setGeometry(144, 56, 345, 81);

    new Divider(this, 144, 136, 337);

    const QString linkStyle = QStringLiteral("color: blue;");
    auto* authorCaption = new ClickLabel(QCoreApplication::translate("About", "Автор:"), this);
    auto* author = new ClickLabel(QCoreApplication::translate("About", "Разработчики Kestrova <%1>")
                                      .arg(Text(product::kAuthorMail)),
                                  this);
    auto* siteCaption = new ClickLabel(QCoreApplication::translate("About", "Сайт:"), this);
    QString site = Text(product::kWebSite);
    site.remove(QStringLiteral("https://"));  // the link shows the bare address
    if (site.endsWith(QLatin1Char('/'))) site.chop(1);
    auto* siteLink = new ClickLabel(site, this);
    // One entry per clickable label: width 0 leaves the label at its text's size, while a positive
    // width is a minimum, so a value row stays wide enough to click along.
    const struct {
        ClickLabel* label;
        const char* name;
        int x, y, width;
        bool link;
    } rows[] = {{authorCaption, "AuthorCaption", 144, 152, 0, false},
                {author, "Label3", 192, 152, 297, true},
                {siteCaption, "SiteCaption", 144, 168, 0, false},
                {siteLink, "Label6", 192, 168, 151, true}};
    for (const auto& row : rows) {
        row.label->setObjectName(QString::fromLatin1(row.name));
        row.label->setFont(LabelFont(true));
        // Sized after the bold font is set, so the fit matches the font in use, then widened to
        // the row's minimum.
        row.label->adjustSize();
        row.label->move(row.x, row.y);
        if (row.width > 0)
            row.label->resize(std::max(row.width, row.label->width()), row.label->height());
        // Only the value rows look like links; captions get no style or hand cursor but are still
        // clickable.
        if (row.link) {
            row.label->setStyleSheet(linkStyle);
            row.label->setCursor(Qt::PointingHandCursor);
        }
    }
    // A row's caption and value share one slot, so clicking either opens the same link.
    connect(authorCaption, &ClickLabel::clicked, this, &TShowAbout::Label3Click);
    connect(author, &ClickLabel::clicked, this, &TShowAbout::Label3Click);
    connect(siteCaption, &ClickLabel::clicked, this, &TShowAbout::Label6Click);
    connect(siteLink, &ClickLabel::clicked, this, &TShowAbout::Label6Click);

    // As a QPlainTextEdit it takes mouse presses itself, so clicks in the acknowledgements leave
    // the dialog open.
    auto* memo = new QPlainTextEdit(Tr(kAcknowledgements), this);
    memo->setObjectName(QStringLiteral("Memo"));
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setGeometry(16, 184, 465, 97);
    QFont memoFont(QStringLiteral("Arial"));
    memoFont.setPixelSize(14);
    memo->setFont(memoFont);

    new Divider(this, 16, 280, 465);

    // 100 ms per frame gives ten frames per shown second, and the 70 frames form a seven-second
    // cycle.
    animation_.setInterval(100);
    connect(&animation_, &QTimer::timeout, this, &TShowAbout::NextFrame);
}

// Labels made here are plain QLabels, so presses on them fall through to the dialog and close it.
QLabel* TShowAbout::AddLabel(const char* name, const QString& text, int x, int y, bool bold) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(LabelFont(bold));
    label->adjustSize();
    label->move(x, y);
    return label;
}

void TShowAbout::NextFrame() {
    // Wraps the same way as the drawing side, keeping frame_ in 0..69 so Frame() always reports a
    // drawable index.
    frame_ = (frame_ + 1) % kAboutFrameCount;
    animate_->setPixmap(AboutAnimationFrame(frame_));
}

void TShowAbout::showEvent(QShowEvent* event) {
    animation_.start();
    QDialog::showEvent(event);
}

void TShowAbout::hideEvent(QHideEvent* event) {
    // Stopped here, so the timer halts once exec returns or the dialog is otherwise hidden.
    animation_.stop();
    QDialog::hideEvent(event);
}

void TShowAbout::mousePressEvent(QMouseEvent* event) {
    // Only the left button closes; other buttons do nothing here, and the base handler is not
    // called.
    if (event->button() == Qt::LeftButton) FormClick();
}

void TShowAbout::FormClick() {
    accept();
}

void TShowAbout::Label3Click() {
    // Builds a mailto URL with a preset subject from the product constants, then closes the dialog
    // whatever OpenUrl did.
    launcher_.OpenUrl(QUrl(QStringLiteral("mailto:") + Text(product::kAuthorMail) +
                           QStringLiteral("?subject=") + Text(product::kMailSubject)));
    accept();
}

void TShowAbout::Label6Click() {
    // Opens the full address with its scheme, not the shortened text the label shows.
    launcher_.OpenUrl(QUrl(Text(product::kWebSite)));
    accept();
}

}  // namespace kestrova
