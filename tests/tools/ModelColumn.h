// The texts of one column of a list the tools fill.
#pragma once

#include <QStandardItemModel>
#include <QStringList>

inline QStringList column(const QStandardItemModel* model, int c)
{
    QStringList texts;
    for (int r = 0; r < model->rowCount(); ++r)
        texts << model->item(r, c)->text();
    return texts;
}
