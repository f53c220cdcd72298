/*
 * Searches the client's local pictures by channel, type and day or month, lists them in a table,
 * and previews, copies or deletes them. A search has CClient fill m_pictures, fillRows turns these
 * into rows of m_model, and later steps read a picture's path back from its row. Two choices live
 * side by side: the highlighted row, kept in m_currentRow, decides the preview and "Save As",
 * while the ticks in the number column decide what is deleted. Previews come back from
 * m_previewLoader through onPreviewLoaded. A deletion has two halves, the request and
 * onUpdateDeletePicResult, with m_deletionPending set between them.
 */
#include "tools/CImageCaputure.h"

#include "core/CClient.h"
#include "core/ClientTexts.h"
#include "core/Settings.h"
#include "platform/PrivateFiles.h"
#include "tools/ImageManagerLogic.h"
#include "tools/PictureFile.h"
#include "tools/PictureLoader.h"
#include "widgets/CMessageBox.h"
#include "widgets/CalendarPopup.h"
#include "widgets/DayField.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/FramelessDialogFrame.h"
#include "widgets/HighlightedRow.h"
#include "widgets/TableColumns.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVector>

using telvo::LogCode;

namespace {

// The highest channel in the filter list and in the texts fillRows prepares. applyColumnWidths
// measures its sample text with 36 written out, so the two change together.
constexpr int kChannels = 36;

// Widths of the filter and button rows' controls, by object name; a control is wider
// when its text needs it.
const struct
{
    // Must equal the object name given in setupUi; retranslateUi passes over a name it finds no
    // widget for.
    const char* name;
    int width;
} kControlWidths[] = {
    {"labelCImageCaputureDate", 50},
    {"dateEditCImageCaputure", 90},
    {"labelCImageCaputurePass", 50},
    {"comboBoxCImageCaputureChannel", 90},
    {"comboBoxPictureType", 85},
    {"checkBoxCImageCaputureMonthlySearch", 105},
    {"toolButtonCImageCaputureSearch", 80},
    {"toolButtonCImageCaputureOpenPictrue", 85},
    {"toolButtonCImageCaputureSavePath", 80},
    {"toolButtonCImageCaputureDelete", 80},
    {"toolButtonClose", 90},
};

// The name is what retranslateUi later finds the button by to give it its minimum width. The text
// is set there too, and the caller puts the button in a layout.
QToolButton* addButton(QWidget* parent, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// Setting a table's model gives the table and each of its headers a new selection
// model and keeps the one it replaced as their child: all of them still follow the
// model's rows. Only the table's current one is wanted.
void deleteReplacedSelectionModels(QTableView* view)
{
    for (QWidget* owner :
         {static_cast<QWidget*>(view), static_cast<QWidget*>(view->horizontalHeader()),
          static_cast<QWidget*>(view->verticalHeader())}) {
        // The list is a copy, so deleting children below does not disturb the loop.
        const auto models =
            owner->findChildren<QItemSelectionModel*>(QString(), Qt::FindDirectChildrenOnly);
        for (QItemSelectionModel* model : models) {
            // The headers share the table's current selection model, so this one comparison serves
            // all three owners.
            if (model != view->selectionModel())
                delete model;
        }
    }
}

} // namespace

// setupUi comes first because the next two calls write into its widgets. The lists are filled
// before the channel box is connected, so filling them does not call its slot.
CImageCaputure::CImageCaputure(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("CImageCaputure"));
    new FramelessDialogFrame(this);
    setupUi();
    retranslateUi();
    fillLists();
    // A first value for previewBox(), taken before the dialog has been laid out for showing;
    // showEvent measures again.
    m_previewWidth = m_preview->contentsRect().width();
    m_previewHeight = m_preview->contentsRect().height();
    m_previewLoader = new PictureLoader(this);
    connect(m_previewLoader, &PictureLoader::loaded, this, &CImageCaputure::onPreviewLoaded);

    // setupUi has already set the model, so the view has a selection model to follow here.
    followCurrentRow();
    connect(m_channelBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CImageCaputure::onCImageCaputurePassChanged);
    connect(m_btnSearch, &QToolButton::clicked, this, &CImageCaputure::onCImageCaputureSearch);
    connect(m_btnDelete, &QToolButton::clicked, this, &CImageCaputure::onCImageCaputureDelete);
    connect(m_btnOpenPicture, &QToolButton::clicked, this,
            &CImageCaputure::onCImageCaputureOpenPictrue);
    connect(m_btnSaveAs, &QToolButton::clicked, this, &CImageCaputure::onCImageCaputureSavePath);
    connect(m_selectAll, &QCheckBox::stateChanged, this, &CImageCaputure::onSelectAllChanged);
    connect(m_btnClose, &QToolButton::clicked, this, &CImageCaputure::onBtnClose);
    // The signal comes from the shared client, so an answer can belong to somebody else's request;
    // m_deletionPending tells them apart.
    connect(CClient::Instance(), &CClient::updateDeletePicResult, this,
            &CImageCaputure::onUpdateDeletePicResult);
}

CImageCaputure::~CImageCaputure() = default;

void CImageCaputure::setupUi()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(20, 45, 20, 20); // room for the frame's title bar

    auto* filters = new QHBoxLayout;
    m_dateLabel = new QLabel(this);
    m_dateLabel->setObjectName(QStringLiteral("labelCImageCaputureDate"));
    m_dateEdit = new QDateEdit(this);
    dayfield::holdCalendarDays(m_dateEdit);
    m_dateEdit->setDate(QDate::currentDate());
    m_dateEdit->setObjectName(QStringLiteral("dateEditCImageCaputure"));
    calendarpopup::enable(m_dateEdit);
    m_dateEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_channelLabel = new QLabel(this);
    m_channelLabel->setObjectName(QStringLiteral("labelCImageCaputurePass"));
    m_channelBox = new QComboBox(this);
    m_channelBox->setObjectName(QStringLiteral("comboBoxCImageCaputureChannel"));
    m_typeLabel = new QLabel(this);
    m_typeLabel->setObjectName(QStringLiteral("label"));
    m_typeBox = new QComboBox(this);
    m_typeBox->setObjectName(QStringLiteral("comboBoxPictureType"));
    for (QWidget* w : std::initializer_list<QWidget*>{m_dateLabel, m_dateEdit, m_channelLabel,
                                                      m_channelBox, m_typeLabel, m_typeBox})
        filters->addWidget(w);
    filters->addStretch();
    grid->addLayout(filters, 0, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    m_monthly = new QCheckBox(this);
    m_monthly->setObjectName(QStringLiteral("checkBoxCImageCaputureMonthlySearch"));
    m_btnSearch = addButton(this, "toolButtonCImageCaputureSearch");
    m_btnOpenPicture = addButton(this, "toolButtonCImageCaputureOpenPictrue");
    m_btnSaveAs = addButton(this, "toolButtonCImageCaputureSavePath");
    m_selectAll = new QCheckBox(this);
    m_selectAll->setObjectName(QStringLiteral("checkBoxSelectAll"));
    m_btnDelete = addButton(this, "toolButtonCImageCaputureDelete");
    for (QWidget* w : std::initializer_list<QWidget*>{m_monthly, m_btnSearch, m_btnOpenPicture,
                                                      m_btnSaveAs, m_selectAll, m_btnDelete})
        buttons->addWidget(w);
    buttons->addStretch();
    grid->addLayout(buttons, 1, 0, 1, 2);

    m_previewGroup = new QGroupBox(this);
    m_previewGroup->setObjectName(QStringLiteral("groupBox"));
    auto* previewLayout = new QVBoxLayout(m_previewGroup);
    previewLayout->setContentsMargins(3, 3, 3, 3);
    m_preview = new QLabel(m_previewGroup);
    m_preview->setObjectName(QStringLiteral("labelCImageCaputurePicture"));
    m_preview->setFrameShape(QFrame::StyledPanel);
    m_preview->setFrameShadow(QFrame::Plain);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setWordWrap(true); // a refusal's text
    // Fills the group box; a picture is shown centred in it at its fitted size.
    m_preview->setMinimumSize(1, 1);
    // A label's size hint grows with its pixmap or text. Ignored keeps that hint out of the
    // layout, so a large picture cannot push the table aside or widen the dialog.
    m_preview->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    previewLayout->addWidget(m_preview);
    m_previewGroup->setMinimumWidth(300);
    grid->addWidget(m_previewGroup, 2, 0);
    grid->setRowStretch(2, 1);
    // Preview on the left, the table on the right, both under the filters: the table
    // shows all its columns.

    auto* right = new QVBoxLayout;
    // Owned by the dialog, not the view: setModel takes no ownership, and a search detaches the
    // model for a while.
    m_model = new QStandardItemModel(0, ColumnCount, this);
    m_tableView = new QTableView(this);
    m_tableView->setObjectName(QStringLiteral("tableViewCImageCaputurePictureInfo"));
    m_tableView->setModel(m_model);
    // The text of a path cell is what gets copied or deleted, so it must not be edited by hand.
    // The check boxes still react to clicks.
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One highlighted row at a time, as m_currentRow holds just one; choosing several pictures is
    // left to the check boxes.
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->verticalHeader()->hide();
    m_tableView->verticalHeader()->setDefaultSectionSize(20);
    m_tableView->horizontalHeader()->setSortIndicatorShown(false);
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    right->addWidget(m_tableView);
    grid->addLayout(right, 2, 1);
    auto* bottom = new QHBoxLayout;
    m_btnClose = addButton(this, "toolButtonClose");
    bottom->addStretch();
    bottom->addWidget(m_btnClose);
    bottom->addStretch();
    grid->addLayout(bottom, 3, 0, 1, 2);
    // Spare width is shared 2 to 3 between the preview and the table.
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
}

void CImageCaputure::retranslateUi()
{
    setWindowTitle(tr("Image manager"));
    m_dateLabel->setText(tr("Date:"));
    m_channelLabel->setText(tr("Channel"));
    m_typeLabel->setText(tr("Picture Type"));
    m_monthly->setText(tr("Monthly Search"));
    m_btnSearch->setText(tr("Search"));
    m_btnOpenPicture->setText(tr("Open Picture"));
    m_btnSaveAs->setText(tr("Save As"));
    m_selectAll->setText(tr("Select All"));
    m_btnDelete->setText(tr("Delete"));
    m_btnClose->setText(tr("Close"));
    m_preview->setText(tr("No Picture"));
    // Has to follow the setText calls, because sizeHint depends on the text: a label listed with
    // 50 whose text needs 62 gets 62.
    for (const auto& control : kControlWidths) {
        if (auto* w = findChild<QWidget*>(QLatin1String(control.name)))
            w->setMinimumSize(qMax(control.width, w->sizeHint().width()), 25);
    }
    // Room for the table's columns and a preview beside them; at least large enough
    // for every control's text.
    resize(QSize(960, 600).expandedTo(minimumSizeHint()));
    m_model->setHorizontalHeaderLabels(
        {tr("No."), tr("Channel"), tr("Device Name"), tr("Time"), tr("Picture Path")});
    // Measures the header texts set just above, so it cannot come before them.
    applyColumnWidths();
    // A long path keeps its file name, on the one line a row shows (a wrapped text would
    // show its first line and elide that).
    m_tableView->setWordWrap(false);
    m_tableView->setTextElideMode(Qt::ElideLeft);
}

// Setting the model anew rebuilds the header's sections, so each search calls this again after
// giving the model back to the view.
void CImageCaputure::applyColumnWidths()
{
    // The columns' own widths, wider where their headers or the texts they show need it
    // (the number column also holds the row's check box).
    const int checkBoxRoom = 24;
    // One entry for each column, in the order of the Column enum.
    QVector<tablecolumns::Column> columns = {
        {60, {}},
        {60, {tr("Channel%1").arg(36)}},
        {100, {}},
        {150, {tablecolumns::widestDigits(m_tableView, QStringLiteral("0000-00-00,00:00:00"))}},
        {200, {}}};
    int total = tablecolumns::fit(m_tableView, columns);
    // Room for a five-digit row number beside the check box, which fit() is not told about. If
    // fit() left the column at 60 and the digits need 48, the column becomes 48 + 24 = 72 and the
    // total grows by 12.
    const int number = tablecolumns::cellWidth(m_tableView, QStringLiteral("00000")) + checkBoxRoom;
    if (m_tableView->columnWidth(ColumnNumber) < number) {
        total += number - m_tableView->columnWidth(ColumnNumber);
        m_tableView->setColumnWidth(ColumnNumber, number);
    }
    // Every column in sight; the path column (the last) stretches over what is left.
    total += 2 * m_tableView->frameWidth() + m_tableView->verticalScrollBar()->sizeHint().width();
    m_tableView->setMinimumWidth(total);
}

// The number stored with each entry is what a search passes on, not its index or its translated
// text; 0 stands for no restriction.
void CImageCaputure::fillLists()
{
    m_channelBox->addItem(tr("All Channel"), 0);
    for (int channel = 1; channel <= kChannels; ++channel)
        m_channelBox->addItem(tr("Channel") + QString::number(channel), channel);
    m_typeBox->addItem(tr("All"), 0);
    m_typeBox->addItem(tr("Realplay"), 1);
    m_typeBox->addItem(tr("Playback"), 2);
}

void CImageCaputure::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // By the first showing the layout has given the preview its real size. It is taken once:
    // resizing the dialog later leaves previewBox(), and so the size pictures are fitted to,
    // unchanged.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    m_previewWidth = m_preview->contentsRect().width();
    m_previewHeight = m_preview->contentsRect().height();
}

// Gives an empty string for -1 or a row past the end. The path comes from the table because
// m_pictures keeps its entries after a deletion: once row 0 is removed, the table's row 0 is
// m_pictures[1].
QString CImageCaputure::pathOfRow(int row) const
{
    if (row < 0 || row >= m_model->rowCount())
        return QString();
    return m_model->item(row, ColumnPath)->text();
}

void CImageCaputure::onCImageCaputureSearch()
{
    const int channel = m_channelBox->currentData().toInt();
    const int type = m_typeBox->currentData().toInt();
    // The old number would point at a different picture once the rows are replaced.
    m_currentRow = -1;
    // The view lets go of the model while the rows change: one reset for the view
    // instead of an update for every row and cell.
    m_tableView->setModel(nullptr);
    // removeRows keeps the header labels, which clear() would drop along with the rows.
    m_model->removeRows(0, m_model->rowCount());
    // The result only decides whether there is anything to show; fillRows goes by the size of
    // m_pictures.
    const int found = CClient::Instance()->queryLocalPictures(
        channel, m_dateEdit->date(), m_pictures, m_monthly->isChecked(), type);
    if (found > 0)
        fillRows();
    // This creates a new selection model, so the order matters: first the replaced ones are
    // deleted, then the new one is followed, and last the widths, lost with the old header
    // sections, are set again.
    m_tableView->setModel(m_model);
    deleteReplacedSelectionModels(m_tableView);
    followCurrentRow();
    applyColumnWidths();
    // Zero and negative results get the same message, and the table is then left empty.
    if (found <= 0)
        FancyMessageBox::showText(tr("No picture query!"));
}

void CImageCaputure::fillRows()
{
    const int count = m_pictures.size();
    QStringList channelTexts;
    // Built once instead of translated for every row. It starts at 0 so that the list index equals
    // the channel number.
    for (int channel = 0; channel <= kChannels; ++channel)
        channelTexts << tr("Channel%1").arg(channel);
    for (int row = 0; row < count; ++row) {
        const Telvo_PictureInfo& p = m_pictures.at(row);
        auto* number = new QStandardItem(QString::number(row + 1));
        number->setCheckable(true);
        number->setCheckState(Qt::Unchecked);
        number->setTextAlignment(Qt::AlignCenter);
        // Channel 36 is taken from the list; 37 or a negative number lies outside it and is
        // formatted here instead of reading past its ends.
        auto* channelItem = new QStandardItem(p.channel >= 0 && p.channel <= kChannels
                                                  ? channelTexts.at(p.channel)
                                                  : tr("Channel%1").arg(p.channel));
        channelItem->setTextAlignment(Qt::AlignCenter);
        auto* device = new QStandardItem(libraryText(p.deviceName, int(sizeof p.deviceName)));
        device->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        device->setToolTip(device->text()); // a name longer than its column
        // Zero-padded to a fixed length, as in "2024-03-07,09:05:00", which matches the sample
        // applyColumnWidths measures for this column.
        auto* time = new QStandardItem(QString::asprintf(
            "%04d-%02d-%02d,%02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute, p.second));
        time->setTextAlignment(Qt::AlignCenter);
        auto* path = new QStandardItem(libraryText(p.path, int(sizeof p.path)));
        path->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        path->setToolTip(path->text());
        // The order must be that of the Column enum, by which the other methods fetch their cells.
        // The model takes ownership of the items.
        m_model->appendRow({number, channelItem, device, time, path});
    }
}

void CImageCaputure::followCurrentRow()
{
    // The preview and "Save As" follow the highlighted row. The view's selection model is
    // a new one after every search.
    highlightedrow::follow(m_tableView->selectionModel(), this,
                           [this](const QModelIndex& row) { onImageTabClicked(row); });
}

// Gets each change of the highlighted row from followCurrentRow. The row is stored before the
// preview is asked for, because previewCurrentRow reads it from m_currentRow. An invalid index
// leaves the picture on show as it is.
void CImageCaputure::onImageTabClicked(const QModelIndex& index)
{
    if (!index.isValid()) {
        m_currentRow = -1; // the view has no current row any more
        return;
    }
    m_currentRow = index.row();
    previewCurrentRow();
}

void CImageCaputure::previewCurrentRow()
{
    // Without this test pathOfRow would return an empty string and the loader would be asked for a
    // file without a name.
    if (m_currentRow < 0 || m_currentRow >= m_model->rowCount())
        return;
    showPreview(pathOfRow(m_currentRow));
}

bool CImageCaputure::previewPending() const
{
    return m_previewLoader->pending();
}

void CImageCaputure::showPreview(const QString& file)
{
    // Read, checked and decoded on a worker thread: the dialog stays usable meanwhile.
    m_previewLoader->load(file, previewBox(), &imagemanager::fitIntoBox);
}

void CImageCaputure::onPreviewLoaded(const QString&, const picturefile::Decoded& picture)
{
    if (picture.verdict != picturefile::Verdict::Fine) {
        refusePreview(picture.verdict, picture.size);
        return;
    }
    if (picture.image.isNull()) {
        m_preview->clear(); // no room to show it in
        return;
    }
    // The worker delivers a QImage, which may be built on another thread; the QPixmap is made
    // here, in the dialog's own thread.
    m_preview->setPixmap(QPixmap::fromImage(picture.image));
}

void CImageCaputure::refusePreview(picturefile::Verdict verdict, const QSize& size)
{
    // A file that cannot be shown empties the preview, which says why.
    m_previewLoader->cancel();
    // A label holds either a text or a pixmap, so setting the text also removes the previous
    // picture.
    m_preview->setText(picturefile::refusalText(verdict, size));
}

void CImageCaputure::onCImageCaputureOpenPictrue()
{
    // With no current row the path is empty, and the chooser still opens.
    const QString folder = imagemanager::folderOf(pathOfRow(m_currentRow));
    // Not bitmaps alone: the program's own snapshots are JPEG files.
    const QString file = m_files.open(tr("Open Image"), folder, picturefile::chooserFilter());
    if (file.isEmpty())
        return;
    // m_currentRow stays as it was, so "Save As" still copies the highlighted row's picture, not
    // the file opened here.
    showPreview(file);
}

void CImageCaputure::onCImageCaputureSavePath()
{
    // item() returns null for a row outside the model, and the channel text below is read through
    // that pointer.
    if (m_currentRow < 0 || m_currentRow >= m_model->rowCount())
        return;
    const QString source = pathOfRow(m_currentRow);
    const QString channelText = m_model->item(m_currentRow, ColumnChannel)->text();
    const QString savedFolder = imageSavePath();
    const QString chosen = m_files.save(tr("Save as a new Image"),
                                        imagemanager::saveAsName(savedFolder, channelText, source),
                                        tr("Images (*.bmp)"));
    if (chosen.isEmpty())
        return;
    const QString folder = imagemanager::folderOf(chosen);
    // Remembered before the copy is tried, so the next "Save As" starts in this folder even if the
    // copy fails.
    if (folder != savedFolder)
        setImageSavePath(folder);
    // A source that no longer exists ends the action without a message.
    if (!QFile::exists(source))
        return;
    // A new file only: a file, a link or a pipe that has the name is left as it is.
    if (kova::platform::copyToNewPrivateFile(source, chosen))
        FancyMessageBox::showText(tr("save image successful !"));
    else
        FancyMessageBox::showText(tr("save image failed !"));
}

// Copies the box's state into the rows, where onCImageCaputureDelete reads it; the box itself is
// not consulted there. A partial state counts as unticked.
void CImageCaputure::onSelectAllChanged(int state)
{
    const Qt::CheckState check = state == Qt::Checked ? Qt::Checked : Qt::Unchecked;
    for (int row = 0; row < m_model->rowCount(); ++row)
        m_model->item(row, ColumnNumber)->setCheckState(check);
}

void CImageCaputure::onCImageCaputureDelete()
{
    // The paths are gathered anew on each attempt, so nothing is left over from one that was
    // declined.
    m_deleteList.clear();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->item(row, ColumnNumber)->checkState() == Qt::Checked)
            m_deleteList.append(pathOfRow(row));
    }
    if (m_deleteList.isEmpty()) {
        FancyMessageBox::showText(tr("Please select one item in the right!"));
        return;
    }
    const int answer = CMessageBox::information(QApplication::activeWindow(), tr("Prompt"),
                                                tr("Sure to delete the selected pictures?"),
                                                tr("Yes"), tr("No"), QString(), 0, -1);
    // "Yes" is the first button, number 0. With any other answer nothing is sent and the ticks
    // stay.
    if (answer != 0)
        return;
    setDeleteControlsEnabled(false);
    // Set before the request: if the answer came while the call below was still running,
    // onUpdateDeletePicResult would otherwise ignore it and the controls would stay disabled.
    m_deletionPending = true;
    if (CClient::Instance()->deleteImagePictures(m_deleteList) <= 0) {
        // Refused at once: no answer will come.
        onUpdateDeletePicResult(0);
    }
}

// Ends a deletion, whether called by the client's signal or directly with 0 after a refusal. Only
// result 1 removes rows; any other keeps them and their ticks. The controls are enabled again in
// both cases.
void CImageCaputure::onUpdateDeletePicResult(int result)
{
    if (!m_deletionPending)
        return; // not the answer to a deletion of this dialog
    // Cleared first, so that a second answer to the same request does nothing.
    m_deletionPending = false;
    if (result == 1) {
        QVector<int> gone;
        // Collected from the bottom up, so that removing one row does not shift those still to go.
        // With rows 1 and 3 ticked the list is 3, 1; removing row 1 first would move the old row 3
        // to 2.
        for (int row = m_model->rowCount() - 1; row >= 0; --row) {
            if (m_model->item(row, ColumnNumber)->checkState() == Qt::Checked)
                gone << row;
        }
        // No row is current before the rows go: the view would otherwise move its current
        // row to a neighbour of a removed one, which nobody chose.
        if (!gone.isEmpty()) {
            m_currentRow = -1;
            m_tableView->selectionModel()->clear();
        }
        for (int row : gone)
            m_model->removeRow(row);
        renumberRows();
    }
    setDeleteControlsEnabled(true);
}

// The numbers are plain text written by fillRows. After the second of three rows goes they would
// read 1, 3; this makes them 1, 2 and leaves the check boxes alone.
void CImageCaputure::renumberRows()
{
    for (int row = 0; row < m_model->rowCount(); ++row)
        m_model->item(row, ColumnNumber)->setText(QString::number(row + 1));
}

// While an answer is awaited the table and "Select All" are disabled, so the user cannot change
// the ticks that say which rows to remove, and "Search" is disabled because it would replace those
// rows. Opening a picture and closing stay possible.
void CImageCaputure::setDeleteControlsEnabled(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_btnDelete, m_btnSaveAs, m_btnSearch,
                                                      m_tableView, m_selectAll})
        w->setEnabled(enabled);
}

// A new channel takes effect at the next search, not at once.
void CImageCaputure::onCImageCaputurePassChanged(int) {}

void CImageCaputure::onCImageCaputureOpenPath() {}

// Leaves through accept(), which does not pass through reject(), so one closing writes one log
// entry.
void CImageCaputure::onBtnClose()
{
    CClient::Instance()->writeLocalLog(-1, -1, LogCode::ImageManagerWindow, 1, QString(), QString(),
                                       0);
    accept();
}

void CImageCaputure::reject()
{
    // A call on a dialog that is already hidden writes no further entry.
    if (isVisible())
        CClient::Instance()->writeLocalLog(-1, -1, LogCode::ImageManagerWindow, 1, QString(),
                                           QString(), 0);
    QDialog::reject();
}

#include "moc_CImageCaputure.cpp"
