// The control classes behind CreateControl, one file each, and the helpers they share.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "platform/qt/Window_qt.h"

namespace mfx::qt {

std::unique_ptr<ControlWindow> MakeEdit(const ControlTemplate& t, QWidget* parent);
std::unique_ptr<ControlWindow> MakeCombo(const ControlTemplate& t, QWidget* parent);
std::unique_ptr<ControlWindow> MakeList(const ControlTemplate& t, QWidget* parent, int baseX);
std::unique_ptr<ControlWindow> MakeButton(const ControlTemplate& t, QWidget* parent);
std::unique_ptr<ControlWindow> MakeStatic(const ControlTemplate& t, QWidget* parent);

// Copies an item's whole text and its NUL: CB_GETLBTEXT and LB_GETTEXT know no buffer size,
// the caller asked for the length first.
LRESULT CopyItemText(const QString& item, LPARAM buffer);
// An index argument as the signed number the program passed.
int IndexArg(WPARAM wParam);
// Where a sorted list inserts a text: after the entries that compare lower, ignoring case.
int SortedPosition(const QStringList& items, const QString& text);

} // namespace mfx::qt
