#include "COverplayOSDWidget.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTextCodec>

QFont overlayTitleFont()
{
    // The device's own family (its name as GBK bytes), 12 points; where it is
    // missing, the monospaced family the set-up script installs
    // (fonts-dejavu-core) at the size whose characters fit the title's
    // 8 pixels per byte.
    static const QString deviceFamily = [] {
        QTextCodec* gbk = QTextCodec::codecForName("GBK");
        return gbk ? gbk->toUnicode("\xCB\xCE\xCC\xE5") : QString();
    }();
    QFont font;
    if (!deviceFamily.isEmpty() && QFontDatabase().hasFamily(deviceFamily)) {
        font = QFont(deviceFamily, 12, 60, false);
    } else {
        font = QFont(QStringLiteral("DejaVu Sans Mono"));
        font.setPixelSize(13);
        font.setWeight(60);
    }
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

COverplayOSDWidget::COverplayOSDWidget(QWidget* parent, int kind) : QWidget(parent), m_kind(kind)
{
    QPalette p = palette();
    p.setColor(QPalette::All, QPalette::Window, QColor(0xFF, 0xFF, 0xFF, 0xFF));
    setPalette(p);
    setAutoFillBackground(true);
    // The program's style sheet would paint over the palette: a white box with dark
    // text under any skin.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("COverplayOSDWidget{background-color:white;}"
                                 "QLabel{color:black;}"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    m_label = new QLabel(this);
    m_label->setTextFormat(Qt::PlainText); // the title as the device will draw it
    m_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    grid->addWidget(m_label, 0, 0);
    if (kind == ChannelTitle) {
        // The font through the style sheet too: the program's style sheet would set its
        // own size over setFont's.
        const QFont font = overlayTitleFont();
        const QString size = font.pixelSize() > 0 ? QStringLiteral("%1px").arg(font.pixelSize())
                                                  : QStringLiteral("%1pt").arg(font.pointSize());
        m_label->setStyleSheet(QStringLiteral("color:black;font-family:\"%1\";font-size:%2;"
                                              "font-weight:%3")
                                   .arg(font.family(), size)
                                   .arg(font.weight() >= QFont::DemiBold ? 600 : 400));
        m_label->setFont(font);
    }
}

void COverplayOSDWidget::setItem(int x, int y, int width, int height, const QString& text)
{
    m_picture = QRect(x, y, width, height);
    m_range = overlaygeometry::titleRange(m_picture, size());
    m_text = text;
    m_label->setText(text);
    m_pressGeometry = geometry();
    m_remembered = pos();
}

void COverplayOSDWidget::enterEvent(QEvent*)
{
    setCursor(Qt::SizeAllCursor);
}

void COverplayOSDWidget::leaveEvent(QEvent*)
{
    setCursor(Qt::ArrowCursor);
}

void COverplayOSDWidget::mousePressEvent(QMouseEvent* event)
{
    if (m_dragging)
        return;
    m_dragging = true;
    m_pressGlobal = event->globalPos();
    m_pressGeometry = geometry();
}

void COverplayOSDWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    move(overlaygeometry::titleDrag(m_pressGeometry.topLeft(), event->globalPos() - m_pressGlobal,
                                    m_range));
}

void COverplayOSDWidget::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
    m_pressGeometry = geometry();
    m_remembered = pos();
}

#include "moc_COverplayOSDWidget.cpp"
