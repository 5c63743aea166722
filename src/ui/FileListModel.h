// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>

namespace tarvex {
class FileList;
}

namespace tarvex::ui {

// The entries of the housekeeping's file list as a Qt item model: one row per bare file name,
// read from the list when a row is painted, so that a folder of many thousand files costs
// no widget per entry.
class FileListModel : public QAbstractListModel {
    Q_OBJECT
public:
    FileListModel(FileList& list, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The list was re-read: every row may have changed.
    void Reload();

private:
    FileList& list_;
};

}  // namespace tarvex::ui
