// The Qt view's mapping of the control kinds, one entry per kind: how it makes the control's
// widget from the record, how it brings the widget to the record's state, and how it shows an
// entry added to the record's list. Every control the templates name goes through its entry;
// showing, hiding and enabling are the same for every kind (Mirror_qt.cpp).
#pragma once

#include <QRect>
#include <QWidget>

#include "platform/model/Records.h"
#include "platform/model/View.h"

namespace mfx::qt {

struct ControlKind {
    WindowKind kind;
    // The widget, a child of the dialog's client area at the box (pixels); baseX is the
    // dialog's horizontal base unit.
    QWidget* (*make)(HWND hwnd, const WindowRecord& r, QWidget* parent, const QRect& box,
                     int baseX);
    // The widget (made by make) takes the record's text, entries, selection, icon.
    void (*mirror)(QWidget& w, HWND hwnd, const WindowRecord& r, model::Aspect aspect);
    // The entry at the index was added to the record's list; null for kinds without entries.
    void (*insertRow)(QWidget& w, const WindowRecord& r, int index);
};

// The entry of the kind, or null for a kind the view shows no widget for.
const ControlKind* ControlKindOf(WindowKind kind);

// The entries' parts, each kind's in the file of its concern.
namespace kinds {
QWidget* MakeEdit(HWND, const WindowRecord&, QWidget*, const QRect&, int);
QWidget* MakeCombo(HWND, const WindowRecord&, QWidget*, const QRect&, int);
QWidget* MakeList(HWND, const WindowRecord&, QWidget*, const QRect&, int);
QWidget* MakeButton(HWND, const WindowRecord&, QWidget*, const QRect&, int);
QWidget* MakeStatic(HWND, const WindowRecord&, QWidget*, const QRect&, int);
void MirrorEdit(QWidget&, HWND, const WindowRecord&, model::Aspect);
void MirrorCombo(QWidget&, HWND, const WindowRecord&, model::Aspect);
void MirrorList(QWidget&, HWND, const WindowRecord&, model::Aspect);
void MirrorButton(QWidget&, HWND, const WindowRecord&, model::Aspect);
void MirrorStatic(QWidget&, HWND, const WindowRecord&, model::Aspect);
void InsertComboRow(QWidget&, const WindowRecord&, int);
void InsertListRow(QWidget&, const WindowRecord&, int);
} // namespace kinds

} // namespace mfx::qt
