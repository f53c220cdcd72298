/*
 * Lets the user name, save, delete and call up the presets of one device. The preset box index,
 * counted from 0, is the key throughout: it selects the name shown, the stored record and, through
 * presetIndex(), the number the panel sends. A table click only moves the box, and the box's
 * change signal then loads the name. Add and Del first emit the camera command, then change the
 * store, then rebuild the table from it. The store answers a query with one signal per row, so
 * m_loading marks which rows belong here.
 */
#include "ptz/CPtzPresetWidget.h"

#include "ptz/CSqlPtzManager.h"
#include "ptz/PtzPanelLogic.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/TableColumns.h"
#include "widgets/TableItems.h"
#include "widgets/TextFit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Width of the preset box and the least width of the name field.
constexpr int kFieldWidth = 75;

} // namespace

// Takes the number as the user sees it, counted from 1, so callers holding an index add 1.
QString CPtzPresetWidget::defaultName(int number)
{
    return tr("Preset") + QStringLiteral("(%1)").arg(number);
}

CPtzPresetWidget::CPtzPresetWidget(QWidget* parent) : QWidget(parent)
{
    // The box is filled in here, before its change signal is connected: onPresetChanged uses
    // m_store, which is set only afterwards.
    setupUi();
    retranslateUi();
    m_store = CSqlPtzManager::instance();
    connect(m_btnAdd, &QToolButton::clicked, this, &CPtzPresetWidget::onbtnAdd);
    connect(m_btnDel, &QToolButton::clicked, this, &CPtzPresetWidget::onbtnDel);
    connect(m_btnGo, &QToolButton::clicked, this, &CPtzPresetWidget::onbtnGo);
    connect(m_presetBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CPtzPresetWidget::onPresetChanged);
    connect(m_nameEdit, &QLineEdit::textChanged, this, &CPtzPresetWidget::onPresetTextChanged);
    connect(m_table, &QTableView::clicked, this, &CPtzPresetWidget::onClickedRow);
    connect(m_store, &CSqlPtzManager::queryPtzInfoResult, this,
            &CPtzPresetWidget::onQueryPtzInfoResult);
}

void CPtzPresetWidget::setupUi()
{
    auto fixed = [](QWidget* w, int width, int height) {
        w->setFixedSize(width, height);
        return w;
    };
    m_presetLabel = new QLabel(this);
    m_nameLabel = new QLabel(this);
    m_presetBox = new QComboBox(this);
    // The text is one more than the index: the item reading "1" has index 0.
    for (int i = 0; i < kPresetCount; ++i)
        m_presetBox->addItem(QString::number(i + 1));
    m_nameEdit = new QLineEdit(this);
    // Sized for the default names; a longer one shows its end and reads whole in the tool
    // tip.
    textfit::keepWholeTextInTooltip(m_nameEdit);
    m_btnAdd = new QToolButton(this);
    m_btnDel = new QToolButton(this);
    m_btnGo = new QToolButton(this);
    // The labels take the width their text needs; their column is at least 40 wide.
    for (QLabel* label : {m_presetLabel, m_nameLabel})
        label->setFixedHeight(20);
    fixed(m_presetBox, kFieldWidth, 20);
    fixed(m_nameEdit, kFieldWidth, 20); // wider where the default names need it
    for (QToolButton* b : {m_btnAdd, m_btnDel, m_btnGo})
        fixed(b, 70, 20);

    m_model = new QStandardItemModel(0, 2, this);
    m_table = new QTableView(this);
    m_table->setModel(m_model);
    m_table->setFixedHeight(150); // as wide as its columns, see retranslateUi
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(20);
    m_table->horizontalHeader()->setFixedHeight(20);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto* fields = new QGridLayout;
    fields->setSpacing(3);
    fields->setColumnMinimumWidth(0, 40);
    fields->addWidget(m_presetLabel, 0, 0);
    fields->addWidget(m_presetBox, 0, 1);
    fields->addWidget(m_nameLabel, 1, 0);
    fields->addWidget(m_nameEdit, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnAdd);
    buttons->addWidget(m_btnDel);
    buttons->addWidget(m_btnGo);

    auto* left = new QVBoxLayout;
    left->setContentsMargins(0, 35, 0, 30);
    left->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
    left->addLayout(fields);
    left->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
    left->addLayout(buttons);
    left->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto* outer = new QHBoxLayout(this);
    outer->addLayout(left);
    outer->addWidget(m_table);
}

void CPtzPresetWidget::retranslateUi()
{
    m_presetLabel->setText(tr("Preset"));
    m_nameLabel->setText(tr("Name"));
    m_btnAdd->setText(tr("Add"));
    m_btnDel->setText(tr("Del"));
    m_btnGo->setText(tr("Go"));
    // The default name contains a translated word, so the field is measured again whenever the
    // texts are set.
    fitNameEdit();
    m_model->setHorizontalHeaderLabels({tr("Preset"), tr("Preset Name")});
    // Both columns whole, their titles too when a selected row turns them bold, beside
    // the vertical scroll bar once the list is long.
    const int columns = tablecolumns::fit(
        m_table, {{80, {QString::number(kPresetCount)}}, {100, {defaultName(kPresetCount)}}});
    // The frame counts on both sides, and the scroll bar's width is reserved even while the list
    // is short, so the columns keep their room when it appears.
    m_table->setFixedWidth(columns + 2 * m_table->frameWidth() +
                           m_table->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

void CPtzPresetWidget::fitNameEdit()
{
    // The name a preset gets by default ("Preset(255)") shows whole at the program's font.
    m_nameEdit->ensurePolished();
    m_nameEdit->setFixedWidth(
        qMax(kFieldWidth, textfit::lineEditWidth(m_nameEdit, defaultName(kPresetCount))));
}

// The panel reads this while it handles ptzControl, so the box must not move before that signal
// has been emitted.
int CPtzPresetWidget::presetIndex() const
{
    return m_presetBox->currentIndex();
}

void CPtzPresetWidget::setChannel(int window, long device)
{
    m_window = window;
    m_device = device;
    if (device != m_lastDevice)
        m_presetBox->setCurrentIndex(0);
    // Called directly, because setCurrentIndex emits nothing when the index stays the same, while
    // another device may have another name for that preset.
    onPresetChanged(m_presetBox->currentIndex());
    reloadTable();
}

void CPtzPresetWidget::reloadTable()
{
    // Rows are appended as they arrive, so without clearing first each reload would list the
    // presets again.
    m_model->removeRows(0, m_model->rowCount());
    // The store's rows arrive during this call; rows of anybody else's query are not ours.
    m_loading = true;
    m_store->queryAll(m_device, CSqlPtzManager::PresetTable);
    m_loading = false;
}

void CPtzPresetWidget::onPresetChanged(int index)
{
    Telvo_PTZPresetInfo row;
    // A preset without a record gets its default name: index 4 shows "Preset(5)". Either setText
    // also passes through onPresetTextChanged when it changes the text, which keeps
    // m_lastAcceptedName current.
    if (m_store->queryPresets(m_device, CSqlPtzManager::PresetTable, index, &row))
        m_nameEdit->setText(presetName(row));
    else
        m_nameEdit->setText(defaultName(index + 1));
}

void CPtzPresetWidget::onPresetTextChanged(const QString& text)
{
    // The limit counts bytes in the local encoding, not characters, so a letter that takes two
    // bytes counts twice. Restoring the last accepted name enters this slot again, where that name
    // passes the check.
    if (text.toLocal8Bit().size() > kPresetNameMaxBytes) {
        m_nameEdit->setText(m_lastAcceptedName);
        FancyMessageBox::showText(tr("Not more than 30 characters"));
        return;
    }
    m_lastAcceptedName = text;
}

void CPtzPresetWidget::onbtnAdd()
{
    // Emitted first, while the box still shows the preset to be stored on the camera.
    emit ptzControl(PanelSetPreset, 1);
    // Kept in a local, because reloadTable can move the box through onQueryPtzInfoResult and the
    // step to the next number must start from the saved one.
    const int index = m_presetBox->currentIndex();
    Telvo_PTZPresetInfo row;
    row.DeviceID = static_cast<int32_t>(m_device);
    row.PtzType = CSqlPtzManager::PresetTable;
    row.PtzPresetNo = index;
    setPresetName(row, m_nameEdit->text());
    m_store->savePtzInfo(row);
    // Carries the new name over to the tour table, so both tables call the preset the same.
    m_store->renameTourPreset(row);
    reloadTable();
    // Propose the next preset number for the next Add.
    if (index < kPresetCount - 1)
        m_presetBox->setCurrentIndex(index + 1);
}

void CPtzPresetWidget::onbtnDel()
{
    emit ptzControl(PanelClearPreset, 1);
    const int index = m_presetBox->currentIndex();
    m_store->deletePtzInfo(m_device, -1, CSqlPtzManager::PresetTable, index);
    // The tour entries go too, so that no tour keeps a preset that has been deleted.
    m_store->deletePtzInfo(m_device, -1, CSqlPtzManager::TourTable, index);
    // Taken before the reload, so the deleted preset's row is still counted.
    const int rows = m_model->rowCount();
    if (rows == 0)
        return;
    // Chooses the row to select after the reload. With three rows and the last one clicked, 2
    // becomes 1, the new last row; with row 0 clicked, position 0 is kept. When the only row goes,
    // the box returns to the first preset.
    if (m_clickedRow == rows - 1 && rows == 1) {
        m_presetBox->setCurrentIndex(0);
        m_rowToReselect = 0;
    } else if (m_clickedRow == rows - 1) {
        --m_clickedRow;
        m_rowToReselect = m_clickedRow;
    } else {
        m_rowToReselect = m_clickedRow;
    }
    reloadTable();
}

void CPtzPresetWidget::onbtnGo()
{
    emit ptzControl(PanelGoPreset, 1);
}

void CPtzPresetWidget::onClickedRow(const QModelIndex& index)
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || !index.model())
        return;
    m_clickedRow = index.row();
    // The preset number is stored on the first column's item only, so a click in the name column
    // has to look there too.
    const QModelIndex first = index.model()->index(index.row(), 0);
    m_presetBox->setCurrentIndex(first.data(PresetNoRole).toInt());
}

void CPtzPresetWidget::onQueryPtzInfoResult(Telvo_PTZPresetInfo row)
{
    if (!m_loading)
        return;
    // The stored number counts from 0 and the column shows it from 1; PresetNoRole keeps the
    // stored form for the box.
    QStandardItem* first = tableitems::centredItem(QString::number(row.PtzPresetNo + 1));
    first->setData(int(row.DeviceID), DeviceIdRole);
    first->setData(int(row.ChannelID), ChannelIdRole);
    first->setData(int(row.PtzType), PtzTypeRole);
    first->setData(int(row.PtzPresetNo), PresetNoRole);
    const QString name = presetName(row);
    first->setData(name, NameRole);
    // The table keeps its width; a name the user made longer than the column reads in
    // its tool tip.
    QStandardItem* nameItem = tableitems::centredItem(name);
    nameItem->setToolTip(name);
    m_model->appendRow({first, nameItem});
    // Has no effect until the wanted row has arrived, so it can run after every append.
    m_table->selectRow(m_rowToReselect);
    // Selecting a row in code does not emit clicked, so the box is moved here, once, when the
    // wanted row is the one just added. With m_rowToReselect at 1, that is the second row to
    // arrive.
    if (m_model->rowCount() - 1 == m_rowToReselect)
        m_presetBox->setCurrentIndex(row.PtzPresetNo);
}

#include "moc_CPtzPresetWidget.cpp"
