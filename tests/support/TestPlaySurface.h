// A play window for tests of the device library's drawing: a native child
// widget with the slots the library delivers to (presentFrame, keepFrame,
// clearFrame) and, like the grid's surface, open to direct presentation,
// drawing the last picture over its dark background the way the
// grid's video surface does. Not a second library: a test window.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

class TestPlaySurface : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool directPresentation MEMBER m_directPresentation)
public:
    explicit TestPlaySurface(QWidget* parent = nullptr, QSize size = QSize(352, 288));

    // The handle to give to Telvo_Client_CreatePlayWindow.
    void* handle() { return reinterpret_cast<void*>(winId()); }
    QImage lastFrame() const { return m_frame; }
    // Pictures shown, either way; those the library put on the window itself.
    int presentedCount() const { return m_presented; }
    int keptCount() const { return m_kept; }
    int clearedCount() const { return m_cleared; }
    static QColor background() { return QColor(10, 20, 20); }

public slots:
    void presentFrame(const QImage& frame);
    void keepFrame(const QImage& frame);
    void clearFrame();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_frame;
    int m_presented = 0;
    int m_kept = 0;
    bool m_directPresentation = true;
    int m_cleared = 0;
};
