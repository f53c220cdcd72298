/*
 * Builds a window with the date picker, channel bar and time line side by side under a row of
 * controls, then connects the controls to the time line. Marks for 25 rows are made once at
 * construction, so the row box only changes the bar's item count. The zoom buttons move the
 * slider, the slider sets the bar, and zoom changes the bar reports come back to the slider.
 */
#include "TimeLineHarnessWindow.h"

#include "GeneratedDay.h"

#include "playback/CChannelBar.h"
#include "playback/PlaybackResources.h"
#include "timeline/CCalendarWidget.h"
#include "timeline/CTimeBar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* zoomButton(const QString& icon, const QString& tip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(QIcon(icon));
    button->setToolTip(tip);
    button->setFixedSize(23, 20);
    button->setStyleSheet(QStringLiteral("QToolButton{border:0px;}"));
    return button;
}

} // namespace

TimeLineHarnessWindow::TimeLineHarnessWindow(int rows, RecordCounter counter, QWidget* parent)
    : QWidget(parent)
{
    ensurePlaybackResources();
    setWindowTitle(QStringLiteral("KOVA time line harness"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(0xff2d3f5b));
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);

    m_picker = new CCalendarWidget(this, std::move(counter));
    m_picker->setFixedWidth(m_picker->sizeHint().width());
    m_channels = new CChannelBar(this, 36);
    m_bar = new CTimeBar(this);
    m_bar->setStyleSheet(QStringLiteral("CTimeBar{border:0px;}"));
    m_bar->setFixedHeight(148);
    m_bar->setItemCount(rows);
    generatedday::setColors(m_bar, 25);
    // With 900 files a row, below the 1440 that would fill a day, fill() adds pauses; its default
    // seed gives the same day at each start.
    generatedday::fill(m_bar, 25, 900, 40);

    auto* controls = new QHBoxLayout;
    controls->addWidget(new QLabel(QStringLiteral("Rows"), this));
    m_rows = new QComboBox(this);
    for (int n : {1, 4, 9, 16, 25})
        m_rows->addItem(QString::number(n), n);
    // findData() gives -1 for a count the box does not offer, such as 7; qMax turns that into the
    // first entry.
    m_rows->setCurrentIndex(qMax(0, m_rows->findData(rows)));
    controls->addWidget(m_rows);
    controls->addStretch();
    QToolButton* narrow =
        zoomButton(QStringLiteral(":/Resources/narrow.png"), QStringLiteral("Time Narrow"), this);
    m_zoom = new QSlider(Qt::Horizontal, this);
    m_zoom->setRange(0, 4);
    m_zoom->setFixedSize(85, 20);
    QToolButton* wide =
        zoomButton(QStringLiteral(":/Resources/wide.png"), QStringLiteral("Time Wide"), this);
    controls->addWidget(narrow);
    controls->addWidget(m_zoom);
    controls->addWidget(wide);

    auto* strip = new QHBoxLayout;
    strip->addWidget(m_picker, 0, Qt::AlignTop);
    strip->addWidget(m_channels, 0, Qt::AlignTop);
    strip->addWidget(m_bar, 1, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addLayout(strip);
    layout->addStretch();

    connect(m_rows, QOverload<int>::of(&QComboBox::currentIndexChanged), m_bar,
            [this](int index) { m_bar->setItemCount(m_rows->itemData(index).toInt()); });
    connect(m_zoom, &QSlider::valueChanged, m_bar, &CTimeBar::setZoom);
    // This pair does not loop, because QSlider emits valueChanged only when its value really
    // changes.
    connect(m_bar, &CTimeBar::zoomChanged, m_zoom, &QSlider::setValue);
    // The slider's range bounds the step: at 0 this asks for -1, the value stays 0 and no signal
    // follows.
    connect(narrow, &QToolButton::clicked, m_zoom,
            [this] { m_zoom->setValue(m_zoom->value() - 1); });
    connect(wide, &QToolButton::clicked, m_zoom, [this] { m_zoom->setValue(m_zoom->value() + 1); });
}

#include "moc_TimeLineHarnessWindow.cpp"
