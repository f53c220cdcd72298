#include "widgets/CMessageBox.h"

#include "platform/WindowOpacity.h"
#include "widgets/FramelessDialogFrame.h"

#include <QBitmap>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>

namespace {

constexpr int kPanelMinimumWidth = 250;
// The panel keeps this much of the darkened window free on either side.
constexpr int kLayerMargin = 20;
constexpr qreal kPanelRadius = 5.0;
constexpr int kMaskRadius = 6;

// The rounded mask of a frameless window: four corner arcs of 2*radius, antialiased.
QBitmap roundedMask(const QSize& size, int radius)
{
    QBitmap mask(size);
    mask.fill(Qt::color0);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const int diameter = 2 * radius;
    const int w = size.width();
    const int h = size.height();
    path.moveTo(radius, 0);
    path.arcTo(w - diameter, 0, diameter, diameter, 90, -90);
    path.arcTo(w - diameter, h - diameter, diameter, diameter, 0, -90);
    path.arcTo(0, h - diameter, diameter, diameter, 270, -90);
    path.arcTo(0, 0, diameter, diameter, 180, -90);
    path.closeSubpath();
    painter.fillPath(path, Qt::color1);
    return mask;
}

} // namespace

CMessageBox::CMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                         QDialogButtonBox::StandardButtons buttons, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    if (parent) {
        setGeometry(parent->geometry());
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        setGeometry(screen->geometry());
    }
    buildPanel();
    m_iconLabel->setPixmap(QMessageBox::standardIcon(icon));
    if (!title.isEmpty() || !text.isEmpty()) {
        setWindowTitle(title);
        setText(text);
    }
    setModal(true);
    setWindowOpacity(0.5);
    m_buttonBox->setStandardButtons(buttons);
}

void CMessageBox::buildPanel()
{
    // A window of its own, so that the layer's opacity is not the panel's: a modal
    // dialog of the layer, which a window manager keeps above the layer (a plain window,
    // or a dialog that is not modal, may be stacked below the modal layer).
    m_panel = new QFrame(this, Qt::Dialog | Qt::FramelessWindowHint);
    m_panel->setWindowModality(Qt::ApplicationModal);
    m_panel->setMinimumWidth(kPanelMinimumWidth);
    m_panel->installEventFilter(this);

    m_textLabel = new QLabel(m_panel);
    m_textLabel->setObjectName(QStringLiteral("qt_msgbox_label"));
    m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_textLabel->setOpenExternalLinks(true);
    m_textLabel->setContentsMargins(2, 0, 30, 0);
    m_textLabel->setIndent(9);

    m_iconLabel = new QLabel(m_panel);
    m_iconLabel->setObjectName(QStringLiteral("msgboxex_icon_label"));

    m_buttonBox = new QDialogButtonBox(m_panel);
    m_buttonBox->setObjectName(QStringLiteral("msgbox_buttonbox"));
    m_buttonBox->setCenterButtons(true);
    connect(m_buttonBox, &QDialogButtonBox::clicked, this, &CMessageBox::_q_buttonClicked);

    auto* line = new QFrame(m_panel);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* grid = new QGridLayout(m_panel);
    grid->addWidget(m_iconLabel, 0, 0, Qt::AlignTop);
    grid->addWidget(m_textLabel, 0, 1);
    grid->setRowStretch(1, 100);
    grid->addWidget(line, 2, 0, 1, 2);
    grid->addWidget(m_buttonBox, 3, 0, 1, 2);
    FramelessDialogFrame::markLightPanel(m_panel);
}

void CMessageBox::setText(const QString& text)
{
    m_textLabel->setText(text);
    const Qt::TextFormat format = m_textLabel->textFormat();
    const bool rich =
        format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
    // The panel stays on the window it darkens: a plain text too long for one line of
    // that width is wrapped as well. Whether it fits is what the panel's layout asks for
    // the text on one line: the label's font, margins and indent as the style gives
    // them, the icon, the spacing and the panel's own margins.
    const int widest = qMax(kPanelMinimumWidth, width() - 2 * kLayerMargin);
    m_panel->setMaximumWidth(widest);
    m_panel->ensurePolished();
    m_textLabel->ensurePolished();
    m_iconLabel->ensurePolished();
    m_textLabel->setWordWrap(false);
    m_panel->layout()->invalidate();
    const bool tooLong = m_panel->layout()->totalSizeHint().width() > widest;
    m_textLabel->setWordWrap(rich || tooLong);
}

void CMessageBox::sizePanel()
{
    // Sized here, not by Qt's first show of a window, which keeps a window within two
    // thirds of the screen's width and gives a wrapped text no more height than its
    // layout's minimum: the panel takes the width its layout asks for (up to the
    // widest it may be) and the height its text needs at that width. Buttons added
    // since the text was set take their style first.
    for (QWidget* child : m_panel->findChildren<QWidget*>())
        child->ensurePolished();
    QLayout* layout = m_panel->layout();
    layout->invalidate();
    layout->activate();
    const int width =
        qBound(m_panel->minimumWidth(), layout->totalSizeHint().width(), m_panel->maximumWidth());
    int height = layout->totalSizeHint().height();
    if (layout->hasHeightForWidth())
        height = layout->totalHeightForWidth(width);
    m_panel->resize(width, qMax(height, layout->totalMinimumSize().height()));
}

QPushButton* CMessageBox::addButton(const QString& text, QDialogButtonBox::ButtonRole role)
{
    auto* button = new QPushButton(text);
    m_buttonBox->removeButton(button);
    m_buttonBox->addButton(button, role);
    m_customButtons.append(button);
    return button;
}

int CMessageBox::information(QWidget* parent, const QString& title, const QString& text,
                             const QString& button0Text, const QString& button1Text,
                             const QString& button2Text, int /*defaultButtonNumber*/,
                             int /*escapeButtonNumber*/)
{
    CMessageBox box(QMessageBox::Question, title, text, QDialogButtonBox::NoButton, parent);
    box.addButton(button0Text.isEmpty() ? tr("OK") : button0Text, QDialogButtonBox::ActionRole);
    if (!button1Text.isEmpty())
        box.addButton(button1Text, QDialogButtonBox::ActionRole);
    if (!button2Text.isEmpty())
        box.addButton(button2Text, QDialogButtonBox::ActionRole);
    const int answer = box.exec();
    // The program told to end (a scheduled restart) ends the box's loop with no button
    // pressed and the result exec() began with, 0, which reads as the first button.
    return box.m_clickedButton ? answer : -1;
}

void CMessageBox::_q_buttonClicked(QAbstractButton* button)
{
    m_panel->hide();
    m_clickedButton = button;
    int result = -1;
    const QDialogButtonBox::StandardButton standard = m_buttonBox->standardButton(button);
    if (standard != QDialogButtonBox::NoButton)
        result = int(standard);
    else
        result = int(m_customButtons.indexOf(button));
    done(result);
}

void CMessageBox::reject()
{
    m_panel->hide();
    m_clickedButton = nullptr;
    done(-1);
}

bool CMessageBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_panel) {
        if (event->type() == QEvent::Paint) {
            QPainter painter(m_panel);
            painter.setBrush(QColor(0xf4, 0xf4, 0xf4));
            painter.drawRoundedRect(m_panel->rect().adjusted(0, 0, -1, -1), kPanelRadius,
                                    kPanelRadius, Qt::AbsoluteSize);
        } else if (event->type() == QEvent::Show) {
            // Its children are shown (the buttons count in its layout from now on) and
            // the window is not on the screen yet.
            sizePanel();
        } else if (event->type() == QEvent::Resize) {
            m_panel->setMask(roundedMask(m_panel->size(), kMaskRadius));
            centrePanel();
        } else if (event->type() == QEvent::KeyPress &&
                   static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // The panel has the keyboard: Escape closes the box as on the layer.
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CMessageBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!m_darkenedCopy.isNull())
        painter.drawPixmap(0, 0, m_darkenedCopy);
}

QPixmap CMessageBox::darkenedCopyOfCoveredArea() const
{
    const QRect area = geometry();
    QScreen* screen = QGuiApplication::screenAt(area.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // The screen's own pixels show what the user sees there (pictures put straight onto
    // the play windows too); the parent's own painting where the screen cannot be read.
    QPixmap copy;
    if (screen) {
        const QRect onScreen = area.translated(-screen->geometry().topLeft());
        copy = screen->grabWindow(0, onScreen.x(), onScreen.y(), area.width(), area.height());
    }
    if (copy.isNull() && parentWidget())
        copy = parentWidget()->grab();
    if (copy.isNull())
        return copy;
    QPainter painter(&copy);
    painter.fillRect(QRect(QPoint(0, 0), copy.size() / copy.devicePixelRatio()),
                     QColor(0, 0, 0, 128));
    return copy;
}

void CMessageBox::setVisible(bool visible)
{
    if (!visible) {
        m_panel->hide(); // a modal panel left on the screen would hold the program
        m_darkenedCopy = QPixmap();
    } else if (!isVisible()) {
        m_darkenedCopy =
            kova::platform::windowOpacityIsShown() ? QPixmap() : darkenedCopyOfCoveredArea();
    }
    QDialog::setVisible(visible);
    // The panel is shown once the layer is: a window manager stacks a window above the
    // one it belongs to only when that one is already on the screen.
    if (visible && isVisible()) {
        centrePanel();
        m_panel->show();
        m_panel->raise();
    }
}

void CMessageBox::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    centrePanel();
}

void CMessageBox::centrePanel()
{
    const QRect layer = geometry();
    m_panel->move(layer.x() + (layer.width() - m_panel->width()) / 2,
                  layer.y() + (layer.height() - m_panel->height()) / 2);
}

#include "moc_CMessageBox.cpp"
