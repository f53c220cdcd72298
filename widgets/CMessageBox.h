#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QList>
#include <QMessageBox>
#include <QPixmap>

class QAbstractButton;
class QFrame;
class QLabel;
class QPushButton;

// The program's modal question box: a rounded light panel with icon, text and
// centred buttons, shown over a darkened layer that covers the window that opened it.
// Where the display shows no window opacity, the layer shows a darkened copy of what it
// covers instead.
// Use the static information() call.
class CMessageBox : public QDialog
{
    Q_OBJECT
public:
    // The layer covers parent (or, without one, the primary screen).
    CMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                QDialogButtonBox::StandardButtons buttons, QWidget* parent);

    void setText(const QString& text);
    QPushButton* addButton(const QString& text, QDialogButtonBox::ButtonRole role);

    // Asks a question with up to three buttons (button 0 reads "OK" when its text is
    // empty; buttons 1 and 2 appear only with a text). Returns the number of the button
    // pressed, or -1 when the box was closed otherwise. The default and escape numbers
    // are accepted for the callers' sake and not used.
    static int information(QWidget* parent, const QString& title, const QString& text,
                           const QString& button0Text = QString(),
                           const QString& button1Text = QString(),
                           const QString& button2Text = QString(), int defaultButtonNumber = 0,
                           int escapeButtonNumber = -1);

    QFrame* panel() const { return m_panel; }
    QDialogButtonBox* buttonBox() const { return m_buttonBox; }

    // Shows the panel over the layer once the layer is shown, and hides it with the
    // layer. The panel is modal: it, not the box, is QApplication::activeModalWidget()
    // while the box is up, and it has the keyboard (Escape closes the box).
    void setVisible(bool visible) override;

private slots:
    void _q_buttonClicked(QAbstractButton* button);

public slots:
    // Closing the box without a button (Escape, the window's close) answers -1, never
    // the number of a button.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildPanel();
    // The panel as large as its text and buttons need, within the layer.
    void sizePanel();
    void centrePanel();
    // What the layer covers, darkened as the layer's opacity would darken it: for a
    // display that does not show window opacity (an X server without a compositing
    // manager), where the half-transparent layer would be plain black.
    QPixmap darkenedCopyOfCoveredArea() const;

    QFrame* m_panel = nullptr;
    QLabel* m_textLabel = nullptr;
    QLabel* m_iconLabel = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;
    QList<QAbstractButton*> m_customButtons;
    QAbstractButton* m_clickedButton = nullptr;
    // Painted instead of black while the box is up, when the display shows no opacity.
    QPixmap m_darkenedCopy;
};
