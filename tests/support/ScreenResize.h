// The X server's screen resized at run time through RandR, as an operator lowering the
// resolution does: Qt hears it like a real change (the screen's geometryChanged). The
// screen goes back to the size it had when the object goes, also when a check fails
// midway: the test functions of one program share their X server.
#pragma once

#include <QSize>
#include <QString>
#include <QVector>

struct xcb_connection_t;

class ScreenResize
{
public:
    // Reads the screen of $DISPLAY as it is now: the size to come back to.
    ScreenResize();
    ScreenResize(const ScreenResize&) = delete;
    ScreenResize& operator=(const ScreenResize&) = delete;
    ~ScreenResize();

    // Gives the screen this size (no larger than the server's first size) and waits until
    // the application's primary screen reports it.
    bool resizeTo(const QSize& size);
    QString errorString() const { return m_error; }

private:
    bool apply(const QSize& size);
    bool fail(const QString& error);

    xcb_connection_t* m_connection = nullptr;
    quint32 m_root = 0;
    QSize m_original;
    QSize m_originalMillimetres;
    QSize m_current;
    // The modes made for the sizes asked for, taken away again at the end.
    QVector<quint32> m_madeModes;
    QVector<quint32> m_outputs;
    QString m_error;
};
