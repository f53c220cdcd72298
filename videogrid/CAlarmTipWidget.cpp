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
    QPalette pal = palette();
    pal.setBrush(QPalette::Window,
                 QBrush(QPixmap(kova::skinFile(QStringLiteral("/button/alarmTip_small.png")))));
    setPalette(pal);
    hide();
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
