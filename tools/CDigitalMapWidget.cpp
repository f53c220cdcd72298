/*
 * Lays icons, one per channel, over a picture that is loaded apart from them. Each show asks
 * PictureLoader for the map's picture and then places the icons; the decoded picture comes back
 * later in onPictureDecoded, where m_chosenFile tells a fresh menu choice from the map's own file.
 * An icon's index in m_items is its window number, and placing, menu and signals count on that.
 * Exit button and menu both call close(), which ends in done(), where floating videos are recalled
 * before the dialog hides.
 */
#include "tools/CDigitalMapWidget.h"

#include "core/CClient.h"
#include "core/ClientTexts.h"
#include "core/DeviceLookup.h"
#include "core/ProgramValues.h"
#include "core/Settings.h"
#include "tools/CDeviceItemWidget.h"
#include "tools/MapGeometry.h"
#include "tools/PictureFile.h"
#include "tools/PictureLoader.h"
#include "tools/ToolsLogging.h"
#include "widgets/FancyMessageBox.h"

#include <QActionGroup>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QToolButton>

#include <cstring>

using telvo::LogCode;

namespace {

// The exit control's distance from the map's top and right edges.
constexpr int kExitMargin = 10;

// The count is asked for at each use and not stored, so placing, menu and closing each go by the
// number of devices at their own moment.
int windowCount()
{
    return mapgeometry::clampedCount(devicelookup::deviceCount());
}

} // namespace

CDigitalMapWidget::CDigitalMapWidget(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("CDigitalMapWidget"));
    setWindowTitle(tr("Digital Map"));
    // Qt holds back a hidden widget's resize event until it is shown, so this call does not run
    // resizeEvent while m_exitButton is still null.
    if (g_testMode == kTestModeWindowed)
        resize(1024, 768);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pictureLabel = new QLabel(this);
    // Without Ignored, the label's size hints would follow its pixmap, and a large picture would
    // force the dialog to grow through the layout.
    m_pictureLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(m_pictureLabel);
    m_loader = new PictureLoader(this);
    connect(m_loader, &PictureLoader::loaded, this, &CDigitalMapWidget::onPictureDecoded);

    // The map covers the screen: its way out shows on it, as the menu's "Exit Map" does.
    m_exitButton = new QToolButton(this);
    m_exitButton->setObjectName(QStringLiteral("exitMapButton"));
    m_exitButton->setText(tr("Exit Map"));
    m_exitButton->setCursor(Qt::ArrowCursor);
    m_exitButton->setStyleSheet(QStringLiteral(
        "QToolButton { color: rgb(240, 243, 246); background: rgb(32, 37, 43);"
        " border: 1px solid rgb(138, 148, 158); border-radius: 3px; padding: 4px 10px; }"
        "QToolButton:hover { background: rgb(29, 111, 158); }"));
    connect(m_exitButton, &QToolButton::clicked, this, &CDigitalMapWidget::onCloseMap);
}

CDigitalMapWidget::~CDigitalMapWidget()
{
    // A deleted child leaves its parent's list of children, so the base destructor does not delete
    // an icon a second time.
    qDeleteAll(m_items);
}

void CDigitalMapWidget::createItems()
{
    // The last pixel's coordinates, not the size: a dialog of 1024 by 768 gives {0, 0, 1023, 767}.
    const mapgeometry::Bounds bounds{0, 0, width() - 1, height() - 1};
    // Every icon is built hidden, whatever the number of devices; placeItems then shows those
    // below the count, so a later change in the number needs no new icons.
    for (int window = 0; window < mapgeometry::kMaxItems; ++window) {
        auto* item = new CDeviceItemWidget(bounds, this, window);
        connect(item, &CDeviceItemWidget::loadPicture, this, &CDigitalMapWidget::onLoadPicture);
        connect(item, &CDeviceItemWidget::closeMap, this, &CDigitalMapWidget::onCloseMap);
        connect(this, &CDigitalMapWidget::setMovieStatus, item, &CDeviceItemWidget::setMovieStatus);
        connect(item, &CDeviceItemWidget::setFloatingWnd, this, &CDigitalMapWidget::setFloatingWnd);
        m_items << item;
        item->hide();
    }
}

void CDigitalMapWidget::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The icons get their bounds from the dialog's size, so they are made at the first show and
    // not in the constructor. Later shows reuse them.
    if (m_firstShow) {
        createItems();
        m_firstShow = false;
    }
    onLoadPicture(-1, g_mapPicturePath);
    placeItems();
}

void CDigitalMapWidget::placeItems()
{
    // The dialog's own rectangle: the icons' places are relative to the map.
    const mapgeometry::Bounds bounds{0, 0, width() - 1, height() - 1};
    const QSize map(bounds.width(), bounds.height());
    const int count = windowCount();
    for (int window = 0; window < m_items.size(); ++window) {
        CDeviceItemWidget* item = m_items.at(window);
        item->setBounds(bounds);
        // An icon shown at an earlier opening must go when there are fewer devices now: with a
        // count of 4, windows 4 and up are hidden.
        if (window >= count) {
            item->hide();
            continue;
        }
        Telvo_DeviceMapPosition position;
        std::memset(&position, 0, sizeof position);
        const QPoint place = Telvo_Client_GetDevicePosInMapByWndID(window, &position) == TELVO_OK
                                 ? mapgeometry::shownPosition(QPoint(position.x, position.y), map)
                                 : mapgeometry::defaultPosition(window, count, map);
        item->move(place);
        DeviceInfoRecord record;
        devicelookup::readWindowDevice(window, record);
        item->setDeviceName(libraryText(record.name, int(sizeof record.name)));
        item->show();
        // Raised in window order, so where two icons overlap, the higher window number lies on
        // top. Each raise also puts an icon above the exit button, which is why placeExitButton
        // comes after the loop.
        item->raise();
    }
    placeExitButton();
}

void CDigitalMapWidget::placeExitButton()
{
    // No layout manages the button, so it takes its size from its text here, before its width is
    // used. In a dialog 1024 wide, a button 80 wide lands at x = 1024 - 80 - 10 = 934.
    m_exitButton->adjustSize();
    m_exitButton->move(width() - m_exitButton->width() - kExitMargin, kExitMargin);
    m_exitButton->raise();
}

void CDigitalMapWidget::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    placeExitButton();
}

bool CDigitalMapWidget::picturePending() const
{
    return m_loader->pending();
}

void CDigitalMapWidget::onLoadPicture(int, const QString& path)
{
    m_chosenFile.clear(); // the map's own picture, not a choice waiting to be taken
    if (path.isEmpty()) {
        // A picture still being read could otherwise arrive later and fill the map just emptied.
        m_loader->cancel();
        m_pictureLabel->setPixmap(QPixmap());
        return;
    }
    m_loader->load(path, m_pictureLabel->size());
}

void CDigitalMapWidget::onPictureDecoded(const QString& path, const picturefile::Decoded& picture)
{
    // Compared before the clearing below. With no choice waiting, m_chosenFile is empty and a real
    // path does not match it, so the picture counts as the map's own.
    const bool chosen = path == m_chosenFile;
    m_chosenFile.clear();
    if (picture.verdict == picturefile::Verdict::Fine) {
        // Decoded at the label's size, its aspect ignored: the map fills the dialog.
        m_pictureLabel->setPixmap(QPixmap::fromImage(picture.image));
        if (chosen && path != g_mapPicturePath)
            setMapPicturePath(path);
        return;
    }
    // A refused picture says why; the map's own file gone from its place shows an
    // empty map without a word. A refused choice leaves the map and the setting as
    // they were.
    if (chosen || picture.verdict != picturefile::Verdict::Missing)
        FancyMessageBox::showText(picturefile::refusalText(picture.verdict, picture.size));
    if (!chosen)
        m_pictureLabel->setPixmap(QPixmap());
}

QList<QAction*> CDigitalMapWidget::prepareMenu(const QPoint& pos)
{
    if (!m_menu) {
        m_menu = new QMenu(this);
        m_actions = new QActionGroup(this);
        connect(m_actions, &QActionGroup::triggered, this, &CDigitalMapWidget::onRightMenuFuntion);
    }
    // actions() returns a copy of the list, so removing entries does not disturb the loop.
    for (QAction* action : m_actions->actions()) {
        m_actions->removeAction(action);
        action->deleteLater();
    }
    m_menu->clear();
    m_hitIndex = -1;
    // Icons overlap (near places, or many channels on a narrow map): the one the press
    // went to is the one on top, as for a double click.
    QWidget* under = childAt(pos);
    // childAt gives the innermost widget, perhaps a part of an icon, so the climb goes on to the
    // icon itself. From the bare picture it runs out at null, indexOf gives -1 and "RealPlay" is
    // not offered.
    while (under && !qobject_cast<CDeviceItemWidget*>(under))
        under = under->parentWidget();
    const int hit = m_items.indexOf(static_cast<CDeviceItemWidget*>(under));
    if (hit >= 0 && hit < windowCount())
        m_hitIndex = hit;
    const auto add = [this](const QString& text, int data) {
        QAction* action = m_menu->addAction(text);
        action->setData(data);
        m_actions->addAction(action);
    };
    if (m_hitIndex >= 0)
        add(tr("RealPlay"), MenuRealPlay);
    add(tr("Edit Map"), MenuEditMap);
    add(tr("Exit Map"), MenuExitMap);
    return m_menu->actions();
}

void CDigitalMapWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        prepareMenu(event->pos());
        // exec() waits until the menu closes; the chosen entry reaches onRightMenuFuntion through
        // the action group, with m_hitIndex still as prepareMenu set it.
        m_menu->exec(QCursor::pos());
        qCDebug(lcTools) << "CDigitalMapWidget  Qt::RightButton";
    }
    event->ignore();
}

void CDigitalMapWidget::onRightMenuFuntion(QAction* action)
{
    if (!action)
        return;
    switch (action->data().toInt()) {
    case MenuRealPlay:
        if (m_hitIndex >= 0 && m_hitIndex < m_items.size())
            m_items.at(m_hitIndex)->requestFloatingWindow();
        return;
    case MenuEditMap: {
        const QString file =
            m_files.open(tr("Open Image"), g_mapPicturePath, picturefile::chooserFilter());
        if (file.isEmpty())
            return;
        // Taken as the map once it is read and decoded (onPictureDecoded).
        m_chosenFile = file;
        m_loader->load(file, m_pictureLabel->size());
        return;
    }
    case MenuExitMap:
        close();
        return;
    default:
        return;
    }
}

void CDigitalMapWidget::onCloseMap()
{
    close();
}

void CDigitalMapWidget::onSetMouseInDeviceItem(bool in)
{
    m_mouseInItem = in;
}

void CDigitalMapWidget::done(int result)
{
    // Every way out (the menu, Escape, close()) takes the floating videos back once.
    if (isVisible()) {
        const int count = windowCount();
        // Sent for each channel, whether or not its video floats at the moment.
        for (int window = 0; window < count; ++window)
            emit setFloatingWnd(window, 0, 0, QString(), false);
        emit setVideoWndNum(); // the main window is in front again
        CClient::Instance()->writeLocalLog(-1, -1, LogCode::DigitalMapWindow, 1, QString(),
                                           QString(), 0);
    }
    // Comes last because it hides the dialog: isVisible() is false from then on, and a second call
    // skips the block above.
    QDialog::done(result);
}

#include "moc_CDigitalMapWidget.cpp"
