// The base of every host dialog of the configuration window: a frameless
// dialog with a tab widget and Apply, OK and Cancel, which act on the current
// tab's page. The tabs are rebuilt from the host's list of {caption, page
// factory, condition} before every showing, so that the page shown is shown
// (and asks for its record) once; a page is created on first use and kept.
// Apply saves the current page; OK saves it and closes the dialog, also when
// the page refused to save; Cancel closes.
//
//     addTab({tr("TCP/IP"), [](QWidget* p) { return new CNetTCPIPConfig(p); }, {}});
//     addTab({tr("DDNS"), ..., [] { return DeviceAbility::has(Ability::ddns); }});
#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <vector>

class CConfigPageBase;
class QTabWidget;
class QToolButton;

class CConfigHostDialog : public QDialog
{
    Q_OBJECT
public:
    struct Tab
    {
        QString caption;
        std::function<CConfigPageBase*(QWidget* parent)> create;
        std::function<bool()> shown; // empty: always
    };

    explicit CConfigHostDialog(QWidget* parent, const QString& title);

    void addTab(Tab tab);
    QTabWidget* tabs() const { return m_tabs; }
    CConfigPageBase* currentPage() const;
    QToolButton* applyButton() const { return m_apply; }
    QToolButton* okButton() const { return m_ok; }
    QToolButton* cancelButton() const { return m_cancel; }

public slots:
    void onApply();
    void onOK();
    void onCancel();

    void setVisible(bool visible) override;

protected:
    // Rebuilds the tab row from the list (each showing, while still hidden).
    virtual void rebuildTabs();

private:
    struct Entry
    {
        Tab tab;
        CConfigPageBase* page = nullptr;
    };
    std::vector<Entry> m_entries;
    QTabWidget* m_tabs;
    QToolButton* m_apply;
    QToolButton* m_ok;
    QToolButton* m_cancel;
};
