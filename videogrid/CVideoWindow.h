#pragma once

#include <QFrame>
#include <QList>

class CVideoWidget;
class QGridLayout;

// One page of the video grid: an ordered list of play windows, the first
// `shownCount` of which are laid out by the arrangement for that count; one
// window can be maximised on the page and restored.
class CVideoWindow : public QFrame
{
    Q_OBJECT
public:
    // Show modes: all shown windows, a page of one window, one window maximised.
    enum ShowMode { ShowAll = 0, ShowSingle = 1, ShowMaximized = 2 };

    explicit CVideoWindow(QWidget* parent = nullptr);

    int windowCount() const { return m_windows.size(); }
    int shownCount() const { return m_shownCount; }
    int showMode() const { return m_showMode; }
    bool isRobin() const { return m_isRobin; }
    QGridLayout* gridLayout() const { return m_grid; }
    const QList<CVideoWidget*>& windows() const { return m_windows; }

    // Position i < shownCount; a negative i counts back from the shown count.
    CVideoWidget* windowAt(int i) const;
    // Appends unless already present; the new position, or -1.
    int addWindow(CVideoWidget* window);
    bool insertWindow(int i, CVideoWidget* window);
    bool removeWindow(CVideoWidget* window);
    int takeFirst(int n, CVideoWidget** first);
    int takeLast(int n, CVideoWidget** last);
    void setWindowsFullScreen(bool fullScreen);

    virtual void layout(bool install);

public slots:
    void SetShowWndNum(int n);
    void setIsRobin(bool robin);
    void setIsRobin();
    virtual void updateLayout();
    void changeShowMode(void* handle, int mode);
    void changeShowMode(void* handle);

private:
    void maximizeOnly(CVideoWidget* window);
    void restoreShown();

    QGridLayout* m_grid = nullptr;
    int m_shownCount = 0;
    int m_showMode = ShowAll;
    QList<CVideoWidget*> m_windows;
    bool m_isRobin = false;
};
