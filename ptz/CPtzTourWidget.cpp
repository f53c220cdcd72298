/*
 * Runs a tab that edits a device's preset tour: each change goes out as a ptzControl signal and
 * into the PTZ store. setChannel binds window and device, fills the preset box and calls
 * updateTourList, which re-reads the tour and ends in updateButtons. Add, Delete and Clear emit
 * first, then write the store, then reload, so the table shows what the store holds. The button
 * state kept per window must be written before the reload that applies it. Preset numbers are
 * zero-based in the records and one-based on screen.
 */
#include "ptz/CPtzTourWidget.h"

#include "ptz/CPtzPresetWidget.h"
#include "ptz/CSqlPtzManager.h"
#include "ptz/TourStateStore.h"
#include "widgets/HighlightedRow.h"
#include "widgets/RangeIntValidator.h"
#include "widgets/TableItems.h"
#include "widgets/TextFit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A preset as the tour's box offers it: "number:name".
QString presetItemText(int number, const QString& name)
{
    // Callers pass the one-based number: a record with PtzPresetNo 4 and the name Gate is offered
    // as "5:Gate".
    return QString::number(number) + QLatin1Char(':') + name;
}

} // namespace

CPtzTourWidget::CPtzTourWidget(QWidget* parent)
    : QWidget(parent), m_presets(std::make_unique<Telvo_PTZPresetList>())
{
    setupUi();
    retranslateUi();
    m_store = CSqlPtzManager::instance();
    connect(m_btnAdd, &QToolButton::clicked, this, &CPtzTourWidget::onbtnAdd);
    connect(m_btnDel, &QToolButton::clicked, this, &CPtzTourWidget::onbtnDel);
    connect(m_btnStart, &QToolButton::clicked, this, &CPtzTourWidget::onbtnStart);
    connect(m_btnStop, &QToolButton::clicked, this, &CPtzTourWidget::onbtnStop);
    connect(m_btnClear, &QToolButton::clicked, this, &CPtzTourWidget::onbtnClear);
    // Delete takes the highlighted row.
    highlightedrow::follow(m_table->selectionModel(), this,
                           [this](const QModelIndex& row) { onClickedRow(row); });
}

CPtzTourWidget::~CPtzTourWidget() = default;

void CPtzTourWidget::setupUi()
{
    m_tourLabel = new QLabel(this);
    m_tourLabel->setFixedHeight(20); // as wide as its text, the column at least 50
    m_presetBox = new QComboBox(this);
    m_presetBox->setFixedHeight(20); // at least kPresetBoxWidth wide, see retranslateUi
    for (int i = 0; i < kPresetCount; ++i)
        m_presetBox->addItem(QString::number(i + 1));
    m_intervalLabel = new QLabel(this);
    m_intervalLabel->setFixedHeight(20);
    m_intervalEdit = new QLineEdit(QStringLiteral("10"), this);
    m_intervalEdit->setFixedSize(70, 20);
    m_intervalEdit->setValidator(new RangeIntValidator(kMinInterval, kMaxInterval, m_intervalEdit));
    m_secondsLabel = new QLabel(this);
    m_secondsLabel->setFixedHeight(20);

    m_btnClear = new QToolButton(this);
    m_btnAdd = new QToolButton(this);
    m_btnDel = new QToolButton(this);
    m_btnStart = new QToolButton(this);
    m_btnStop = new QToolButton(this);
    for (QToolButton* b : {m_btnClear, m_btnAdd, m_btnDel, m_btnStart, m_btnStop})
        b->setFixedSize(60, 20);

    m_model = new QStandardItemModel(0, 3, this);
    m_table = new QTableView(this);
    m_table->setModel(m_model);
    m_table->setFixedHeight(180);
    m_table->setMinimumWidth(140);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The columns fit their contents; the table grows with them, so every column
    // ("Stop Time" too) stays in sight.
    connect(m_table->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this] { fitTableToColumns(); });
    m_table->horizontalHeader()->setFixedHeight(20);
    m_table->verticalHeader()->setDefaultSectionSize(20);
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto* fields = new QGridLayout;
    fields->setSpacing(2);
    fields->setContentsMargins(5, 0, 0, 0);
    fields->setColumnMinimumWidth(0, 50);
    fields->addWidget(m_tourLabel, 0, 0);
    fields->addWidget(m_presetBox, 0, 1, 1, 2);
    fields->addWidget(m_intervalLabel, 1, 0);
    fields->addWidget(m_intervalEdit, 1, 1);
    fields->addWidget(m_secondsLabel, 1, 2);

    auto* buttons = new QGridLayout;
    buttons->setSpacing(3);
    buttons->setContentsMargins(5, 0, 0, 0);
    buttons->addWidget(m_btnClear, 0, 0);
    buttons->addWidget(m_btnAdd, 1, 0);
    buttons->addWidget(m_btnDel, 1, 1);
    buttons->addWidget(m_btnStart, 2, 0);
    buttons->addWidget(m_btnStop, 2, 1);

    auto* right = new QVBoxLayout;
    right->setContentsMargins(2, 20, 0, 2);
    right->setSpacing(2);
    right->addLayout(fields);
    right->addLayout(buttons);
    right->addStretch();

    auto* outer = new QHBoxLayout(this);
    outer->addWidget(m_table);
    outer->addLayout(right);
}

void CPtzTourWidget::retranslateUi()
{
    m_tourLabel->setText(tr("Tour"));
    m_intervalLabel->setText(tr("Interval"));
    m_secondsLabel->setText(tr("(s)"));
    m_btnClear->setText(tr("Clear"));
    m_btnAdd->setText(tr("Add"));
    m_btnDel->setText(tr("Delete"));
    m_btnStart->setText(tr("Start"));
    m_btnStop->setText(tr("Stop"));
    // 60 x 20 each, taller where a text's descenders need it ("Stop").
    for (QToolButton* b : {m_btnClear, m_btnAdd, m_btnDel, m_btnStart, m_btnStop})
        textfit::fitButtonToText(b);
    m_model->setHorizontalHeaderLabels({tr("Tour"), tr("Name"), tr("Stop Time")});
    fitTableToColumns();
    fitPresetBox();
}

void CPtzTourWidget::fitPresetBox()
{
    // The longest item the box gets by default ("255:Preset(255)") and every item it holds
    // show whole.
    const QString longestDefault =
        presetItemText(kPresetCount, CPtzPresetWidget::defaultName(kPresetCount));
    m_presetBox->setFixedWidth(
        std::max({kPresetBoxWidth, textfit::comboBoxWidth(m_presetBox, longestDefault),
                  textfit::comboBoxItemsWidth(m_presetBox)}));
}

void CPtzTourWidget::fitTableToColumns()
{
    // Room for all columns, the frame on both sides and a vertical scroll bar, but at least 140.
    // Columns of 200 with a frame of 1 and a bar of 16 give 218; columns of 100 would give 118, so
    // 140 stands.
    m_table->setMinimumWidth(
        qMax(140, m_table->horizontalHeader()->length() + 2 * m_table->frameWidth() +
                      m_table->style()->pixelMetric(QStyle::PM_ScrollBarExtent)));
}

int CPtzTourWidget::tourPresetIndex() const
{
    return m_presetBox->count() > 0 ? m_presetBox->currentData(Qt::UserRole).toInt() : -1;
}

int CPtzTourWidget::interval() const
{
    return m_intervalEdit->text().toInt();
}

TourButtonState CPtzTourWidget::shownState() const
{
    return TourButtonState::of(m_btnClear->isEnabled(), m_btnAdd->isEnabled(),
                               m_btnDel->isEnabled(), m_btnStart->isEnabled(),
                               m_btnStop->isEnabled());
}

void CPtzTourWidget::setChannel(int window, long device)
{
    m_window = window;
    m_device = device;
    forgetChosenRow();
    m_presetBox->clear();
    *m_presets = Telvo_PTZPresetList();
    // queryTours appends to the list it gets, hence the fresh one above. Box items are then added
    // in record order, so item i of the box is records[i]; onbtnAdd relies on this.
    m_store->queryTours(device, CSqlPtzManager::PresetTable, m_presets.get());
    for (int i = 0; i < m_presets->count; ++i) {
        const Telvo_PTZPresetInfo& preset = m_presets->records[i];
        m_presetBox->addItem(presetItemText(preset.PtzPresetNo + 1, presetName(preset)),
                             int(preset.PtzPresetNo));
    }
    fitPresetBox();
    if (m_presets->count == 0)
        writeTourState(m_window, TourButtonState::noPreset());
    updateTourList();
}

void CPtzTourWidget::updateTourList()
{
    m_model->removeRows(0, m_model->rowCount());
    auto points = std::make_unique<Telvo_PTZPresetList>();
    m_store->queryTours(m_device, CSqlPtzManager::TourTable, points.get());
    for (int i = 0; i < points->count; ++i) {
        const Telvo_PTZPresetInfo& point = points->records[i];
        // The first column shows the number of the visited preset, not the place of the point in
        // the tour, so a preset visited twice shows the same number twice.
        QStandardItem* first = tableitems::centredItem(QString::number(point.PtzPresetNo + 1));
        // The row id tells apart two points on the same preset; onbtnDel reads it back from this
        // cell together with the device and preset number.
        first->setData(int(point.id), RowIdRole);
        first->setData(int(point.DeviceID), DeviceIdRole);
        first->setData(int(point.ChannelID), ChannelIdRole);
        first->setData(int(point.PtzType), PtzTypeRole);
        first->setData(int(point.PtzPresetNo), PresetNoRole);
        first->setData(int(point.Time), TimeRole);
        first->setData(presetName(point), NameRole);
        m_model->appendRow({first, tableitems::centredItem(presetName(point)),
                            tableitems::centredItem(QString::number(point.Time))});
    }
    // Rows added while the table shows do not resize its columns by themselves, nor does
    // the table follow the columns then.
    m_table->resizeColumnsToContents();
    fitTableToColumns();
    // Only an empty tour overrides the window's state here. With points listed, the state already
    // stored for the window is applied as it is.
    if (points->count == 0)
        writeTourState(m_window, TourButtonState::emptyTour());
    updateButtons();
}

void CPtzTourWidget::updateButtons()
{
    const TourButtonState state = readTourState(m_window);
    m_btnClear->setEnabled(state.clear());
    m_btnAdd->setEnabled(state.add());
    m_btnDel->setEnabled(state.remove());
    m_btnStart->setEnabled(state.start());
    m_btnStop->setEnabled(state.stop());
}

void CPtzTourWidget::onbtnAdd()
{
    // An empty field reads as 0 and becomes 3, as does 2. Only the lower bound is raised here; the
    // upper one is left to the field's validator.
    if (interval() < kMinInterval)
        m_intervalEdit->setText(QString::number(kMinInterval));
    forgetChosenRow();
    // Without a preset there is nothing to visit: nothing is sent or stored.
    const int index = m_presetBox->currentIndex();
    if (index < 0 || index >= m_presets->count)
        return;
    // The signal says only that a point is added; the preset and dwell time are not in it, but the
    // box and the interval field still hold them while it is emitted.
    emit ptzControl(PanelAddTourPoint, 1);

    const Telvo_PTZPresetInfo& preset = m_presets->records[index];
    // The point keeps the preset's device, channel, number and name. PtzType must be switched to
    // TourTable, because savePtzInfo picks the table by it; left as a preset, it would update the
    // preset's row instead of adding a point.
    Telvo_PTZPresetInfo point = preset;
    point.id = 0;
    point.PtzType = CSqlPtzManager::TourTable;
    point.Time = interval();
    m_store->savePtzInfo(point);
    // Comes before the reload, which applies it. If nothing was stored and the tour is still
    // empty, updateTourList replaces it with the empty-tour state.
    writeTourState(m_window, TourButtonState::pointAdded());
    updateTourList();
}

void CPtzTourWidget::onbtnDel()
{
    const int rows = m_model->rowCount();
    if (m_selectedRow < 0 || m_selectedRow >= rows)
        return;
    // Everything needed from the row is read now, because updateTourList removes the rows this
    // index points into.
    const QModelIndex first = m_model->index(m_selectedRow, 0);
    const int rowId = first.data(RowIdRole).toInt();
    const long device = first.data(DeviceIdRole).toInt();
    const int presetNo = first.data(PresetNoRole).toInt();
    emit ptzControl(PanelDeleteTourPoint, presetNo);
    // With a real row id and preset number, only this one point goes; other points on the same
    // preset stay.
    m_store->deletePtzInfo(device, rowId, CSqlPtzManager::TourTable, presetNo);
    // The row that takes the deleted one's place, kept apart: the list filled again has
    // no row chosen until it is selected.
    int next = m_selectedRow;
    // Of three rows, deleting row 2 selects row 1, while deleting row 1 selects row 1 again, which
    // is the old row 2. Deleting the sole row leaves 0, and selecting that in an empty table does
    // nothing.
    if (rows > 1 && next == rows - 1)
        --next;
    updateTourList();
    // Selecting also reports the row to onClickedRow, so Delete can be pressed again without a
    // click in the table.
    m_table->selectRow(next);
}

void CPtzTourWidget::onbtnClear()
{
    emit ptzControl(PanelClearTour, 1);
    // A preset number of -1 makes deletePtzInfo remove the device's whole tour; the row id 0 plays
    // no part then.
    m_store->deletePtzInfo(m_device, 0, CSqlPtzManager::TourTable, -1);
    updateTourList();
}

void CPtzTourWidget::onbtnStart()
{
    emit ptzControl(PanelStartTour, 1);
}

void CPtzTourWidget::onbtnStop()
{
    emit ptzControl(PanelStopTour, 0);
}

void CPtzTourWidget::onClickedRow(const QModelIndex& index)
{
    // An invalid index has row -1, which onbtnDel takes as no row chosen.
    m_selectedRow = index.row();
}

void CPtzTourWidget::forgetChosenRow()
{
    m_selectedRow = -1;
    // Nothing stays highlighted that Delete would not take.
    m_table->selectionModel()->clear();
}

#include "moc_CPtzTourWidget.cpp"
