#include "tools/CDigitalMapWidget.h"

#include "core/CClient.h"
#include "core/ClientTexts.h"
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

#include <cstring>

using telvo::LogCode;

namespace {

int windowCount()
{
    int count = 0;
    Telvo_Client_GetDeviceList(1, 0, &count);
    return mapgeometry::clampedCount(count);
}

} // namespace

CDigitalMapWidget::CDigitalMapWidget(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("CDigitalMapWidget"));
    setWindowTitle(tr("Digital Map"));
    if (g_testMode == kTestModeWindowed)
        resize(1024, 768);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pictureLabel = new QLabel(this);
    m_pictureLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(m_pictureLabel);
    m_loader = new PictureLoader(this);
    connect(m_loader, &PictureLoader::loaded, this, &CDigitalMapWidget::onPictureDecoded);
}

CDigitalMapWidget::~CDigitalMapWidget()
{
    qDeleteAll(m_items);
}

void CDigitalMapWidget::createItems()
{
    const mapgeometry::Bounds bounds{0, 0, width() - 1, height() - 1};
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
        std::memset(&record, 0, sizeof record);
        Telvo_Client_GetDeviceInfo(Telvo_Client_GetDeviceIDByWnd(window), &record);
        item->setDeviceName(libraryText(record.name, int(sizeof record.name)));
        item->show();
        item->raise();
    }
}

bool CDigitalMapWidget::picturePending() const
{
    return m_loader->pending();
}

void CDigitalMapWidget::onLoadPicture(int, const QString& path)
{
    // An empty or unreadable path shows an empty map and says nothing; a picture too
    // large to decode says so.
    const picturefile::Header header =
        path.isEmpty() ? picturefile::Header() : picturefile::readHeader(path);
    if (header.verdict != picturefile::Verdict::Fine) {
        m_loader->cancel();
        m_pictureLabel->setPixmap(QPixmap());
        if (header.verdict == picturefile::Verdict::TooLarge)
            FancyMessageBox::showText(picturefile::refusalText(header.verdict, header.size));
        return;
    }
    m_loader->load(path, m_pictureLabel->size());
}

void CDigitalMapWidget::onPictureDecoded(const QString&, const picturefile::Decoded& picture)
{
    // Decoded at the label's size, its aspect ignored: the map fills the dialog.
    m_pictureLabel->setPixmap(QPixmap::fromImage(picture.image));
}

QList<QAction*> CDigitalMapWidget::prepareMenu(const QPoint& pos)
{
    if (!m_menu) {
        m_menu = new QMenu(this);
        m_actions = new QActionGroup(this);
        connect(m_actions, &QActionGroup::triggered, this, &CDigitalMapWidget::onRightMenuFuntion);
    }
    for (QAction* action : m_actions->actions()) {
        m_actions->removeAction(action);
        action->deleteLater();
    }
    m_menu->clear();
    m_hitIndex = -1;
    // Icons overlap (near places, or many channels on a narrow map): the one the press
    // went to is the one on top, as for a double click.
    QWidget* under = childAt(pos);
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
        const picturefile::Header header = picturefile::readHeader(file);
        if (header.verdict == picturefile::Verdict::TooLarge) {
            // Refused: the map keeps its picture and the setting its path.
            FancyMessageBox::showText(picturefile::refusalText(header.verdict, header.size));
            return;
        }
        onLoadPicture(-1, file);
        if (file != g_mapPicturePath)
            setMapPicturePath(file);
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
        for (int window = 0; window < count; ++window)
            emit setFloatingWnd(window, 0, 0, QString(), false);
        emit setVideoWndNum(); // the main window is in front again
        CClient::Instance()->writeLocalLog(-1, -1, LogCode::DigitalMapWindow, 1, QString(),
                                           QString(), 0);
    }
    QDialog::done(result);
}

#include "moc_CDigitalMapWidget.cpp"
