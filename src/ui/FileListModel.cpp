// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FileListModel.h"

#include "housekeeping/FileList.h"
#include "ui/Text.h"

namespace tarvex::ui {

FileListModel::FileListModel(FileList& list, QObject* parent)
    : QAbstractListModel(parent), list_(list) {}

int FileListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : list_.Count();
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= list_.Count()) return {};
    return FromBytes(list_.Name(index.row()));
}

void FileListModel::Reload() {
    // The list has already changed when it tells us; a reset makes the view forget all rows.
    beginResetModel();
    endResetModel();
}

}  // namespace tarvex::ui
