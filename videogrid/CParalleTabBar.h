#pragma once

#include <QFrame>
#include <QList>
#include <QToolButton>

class QButtonGroup;

// One parallelogram-shaped tab; neighbouring tabs interlock along their slanted edges.
class CParalleButton : public QToolButton
{
    Q_OBJECT
public:
    static constexpr int kSlant = 12;

    explicit CParalleButton(QWidget* parent = nullptr);

    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }
    void setText(const QString& text);
    // Fits the width to the text for a height h (when h holds a line of text).
    void fitToHeight(int h);

signals:
    void RClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPolygon shape() const;

    int m_index = 0;
};

// A bar of parallelogram tabs with a close button and arrows that scroll the
// tabs when they do not fit.
class CParalleTabBar : public QFrame
{
    Q_OBJECT
public:
    explicit CParalleTabBar(QWidget* parent = nullptr);

    void addTab(const QString& text);
    void removeTab(int index);
    bool setCurrentTab(int index);

    int count() const { return m_tabs.size(); }
    CParalleButton* tabAt(int index) const { return m_tabs.value(index, nullptr); }
    int totalWidth() const { return m_totalWidth; }
    int firstVisible() const { return m_firstVisible; }
    QToolButton* closeButton() const { return m_closeButton; }
    QToolButton* previousButton() const { return m_previousButton; }
    QToolButton* nextButton() const { return m_nextButton; }

public slots:
    void onPreOne();
    void onNxtOne();

signals:
    void clicked(int index);
    void RClicked(int index);
    void closedClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();
    void showArrows(bool show);

    QList<CParalleButton*> m_tabs;
    QButtonGroup* m_group = nullptr;
    QToolButton* m_closeButton = nullptr;
    QToolButton* m_previousButton = nullptr;
    QToolButton* m_nextButton = nullptr;
    int m_firstVisible = 0;
    int m_totalWidth = 0;
    int m_nextX = 0;
    int m_availableWidth = 0;
};

// The tab bar meant for the pages of a video grid: 22 pixels high.
class CWndTabBar : public CParalleTabBar
{
    Q_OBJECT
public:
    explicit CWndTabBar(QWidget* parent = nullptr);
};
