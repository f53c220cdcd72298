#include "CAlarmTipWidget.h"

#include "SkinPaths.h"

#include <QBitmap>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

CAlarmTipWidget::CAlarmTipWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DesktopInfoTipWidget"));
    setupUi();
    setFixedSize(9, 9);
    setAutoFillBackground(true);
    m_picture = QPixmap(kova::skinFile(QStringLiteral("/button/alarmTip_small.png")));
    QPalette pal = palette();
    pal.setBrush(QPalette::Window, QBrush(m_picture));
    setPalette(pal);
    hide();
}

void CAlarmTipWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    // The picture is painted here as well: a style sheet (the skin) puts its own
    // background in place of the window brush and turns the filling off, and the tip
    // would show nothing of its own over the video.
    QPainter(this).drawPixmap(rect(), m_picture);
}

void CAlarmTipWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CAlarmTipWidget"));
    auto* gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(6);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    m_labelMovie = new QLabel(this);
    m_labelMovie->setObjectName(QStringLiteral("labelMovie"));
    m_labelMovie->setAlignment(Qt::AlignCenter);
    m_labelMovie->setText(QStringLiteral("Movie"));
    gridLayout->addWidget(m_labelMovie, 0, 0);
    setWindowTitle(QStringLiteral("CAlarmTipWidget"));
    setWindowOpacity(1.0);
}

void CAlarmTipWidget::showTip()
{
    if (m_shown)
        return;
    show();
    m_shown = true;
}

void CAlarmTipWidget::hideTip()
{
    if (!m_shown)
        return;
    hide();
    m_shown = false;
}

void CAlarmTipWidget::dropNativeWindow()
{
    if (internalWinId() || windowHandle())
        destroy(true, true);
    setAttribute(Qt::WA_NativeWindow, false);
}

void CAlarmTipWidget::makeNativeWindow()
{
    setAttribute(Qt::WA_NativeWindow, true);
    winId();
    raise();
    // Qt maps a new native window at the widget's next show: a tip shown already is
    // shown again.
    if (m_shown) {
        hide();
        show();
    }
}

void CAlarmTipWidget::resizeEvent(QResizeEvent* event)
{
    QBitmap mask(size());
    mask.fill(Qt::color0);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 5, 5);
    painter.fillPath(path, Qt::color1);
    painter.end();
    setMask(mask);
    QWidget::resizeEvent(event);
}

#include "moc_CAlarmTipWidget.cpp"
