#pragma once

class CRecordStateReader;
class CVideoWnd;

// The live grid's layout: how many windows show, the round robin in use (0 none, else
// its window count) and the windows the device library decodes. Carries out the layout
// menu's window counts and the round-robin starts on the grid, the library and the
// record-state reader.
class WindowLayout
{
public:
    // The first `windows` windows on show and decoded.
    void reset(int windows);

    int shownCount() const { return m_shownCount; }
    int robinMode() const { return m_robinMode; }
    int firstDecodeWnd() const { return m_firstDecodeWnd; }
    int lastDecodeWnd() const { return m_lastDecodeWnd; }
    // Whether the library decodes the window (it shows a picture).
    bool decodes(int window) const
    {
        return window >= m_firstDecodeWnd && window <= m_lastDecodeWnd;
    }

    // The layout menu's "<n> Frame": n windows, a round robin ended; remembers the
    // count in the user's settings and writes the log entry.
    void showWindows(int n, CVideoWnd* grid, CRecordStateReader* reader);
    // Starts a round robin over `windows` windows; false, and nothing changed, when the
    // library refuses (fewer channels than windows).
    bool startRoundRobin(int windows, CVideoWnd* grid, CRecordStateReader* reader);
    // Shows the windows the layout has on the grid: the round robin's while one runs,
    // else the layout's count (the digital map gives the grid back this way).
    void showOnGrid(CVideoWnd* grid) const;

private:
    int m_shownCount = 4;
    int m_firstDecodeWnd = 0;
    int m_lastDecodeWnd = 3;
    int m_robinMode = 0;
};
