#pragma once

#include "tools/FileChooser.h"
#include "tools/PictureFile.h"

#include <QDialog>
#include <QList>

class CDeviceItemWidget;
class PictureLoader;
class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QToolButton;

// "Digital Map": a picture of the operator's choice (a floor plan, a site map) over the
// whole dialog with one draggable icon per channel. The icons' places are kept by the
// library and restored at each opening; unplaced icons stand in a row at a third of
// the height. The right-button menu offers "RealPlay" (on an icon), "Edit Map" (choose
// the picture) and "Exit Map"; "Exit Map" also stands as a button at the top right
// corner. Closing takes the floating videos back and restores the main window's grid.
//
// The picture is read and decoded on a worker thread at the size of the map and
// appears when ready; the map stays usable meanwhile. A picture that cannot be shown
// (see picturefile::Verdict) is refused with a message saying why: chosen with "Edit
// Map", the map keeps its present picture and the setting its path; the map's own
// picture leaves the map empty (silently when its file is gone).
class CDigitalMapWidget : public QDialog
{
    Q_OBJECT
public:
    enum MenuEntry { MenuRealPlay = 0, MenuEditMap = 1, MenuExitMap = 2 };

    explicit CDigitalMapWidget(QWidget* parent = nullptr);
    ~CDigitalMapWidget() override;

    void setFileChooser(const FileChooser& chooser) { m_files = chooser; }
    // The icons, windows 0..35 (empty before the first show).
    QList<CDeviceItemWidget*> items() const { return m_items; }
    QLabel* pictureLabel() const { return m_pictureLabel; }
    // The map's way out, at its top right corner (as "Exit Map" of the menu).
    QToolButton* exitButton() const { return m_exitButton; }
    // Fills the right-button menu for a press at `pos` (dialog coordinates) and
    // returns its entries; the press shows it at the cursor.
    QList<QAction*> prepareMenu(const QPoint& pos);
    int hitIndex() const { return m_hitIndex; }
    // Whether a picture asked for has not been shown yet.
    bool picturePending() const;

signals:
    void setMovieStatus(int window, bool on);
    void setFloatingWnd(int window, int x, int y, const QString& title, bool show);
    void setVideoWndNum();

public slots:
    void onRightMenuFuntion(QAction* action);
    void onLoadPicture(int unused, const QString& path);
    void onCloseMap();
    void onSetMouseInDeviceItem(bool in);
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void createItems();
    void placeItems();
    // At the top right corner, above the icons.
    void placeExitButton();
    void onPictureDecoded(const QString& path, const picturefile::Decoded& picture);

    bool m_firstShow = true;
    bool m_mouseInItem = false;
    int m_hitIndex = -1;
    QMenu* m_menu = nullptr;
    QActionGroup* m_actions = nullptr;
    QLabel* m_pictureLabel = nullptr;
    QToolButton* m_exitButton = nullptr;
    PictureLoader* m_loader = nullptr;
    QString m_chosenFile; // chosen with "Edit Map", being read
    QList<CDeviceItemWidget*> m_items;
    FileChooser m_files = FileChooser::dialogs();
};
