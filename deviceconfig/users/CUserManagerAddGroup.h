// "Add Group" (mode 52, operation 52) and "Modify Group" (mode 54, operation
// 54): a group's name, memo and rights out of the device's right names.
#pragma once

#include "CUserSubDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class QToolButton;

class CUserManagerAddGroup : public CUserSubDialog
{
    Q_OBJECT
public:
    explicit CUserManagerAddGroup(QWidget* parent);
    // 0 when `table` is null (nothing changed), else 1.
    int setUserTable(long device, int channel, int mode, char* table, const QStringList& keywords,
                     const QStringList& texts);
    int mode() const { return code(); }

    QLabel* labelGroupName;
    QComboBox* comboBoxGroupName;
    QLineEdit* lineEditGroup;
    QLineEdit* lineEditDescribe;
    QCheckBox* checkBoxSelectAll;
    QTableView* tableViewRight;
    QStandardItemModel* rightsModel;
    QToolButton* toolButtonOK;
    QToolButton* toolButtonCancel;

public slots:
    void onbtnOK();
    void onbtnCancel();
    void onIsSelectAll(int state);
    void onGroupNameChanged(int index);
    void onUpdateAddGroupResult(int result);
    void onUpdateModifyGroupResult(int result);

private:
    // The rows of a group record at `base` of `body`.
    void bindGroup(BoundRecord& body, int32_t base);
    BoundRecord& body() { return mode() == kova::layout::ModifyGroup ? m_modifyBody : m_addBody; }

    BoundRecord m_addBody;    // operation 52
    BoundRecord m_modifyBody; // operation 54
};
