// The base of the interactive tools' parameter dialogs. In follow mode it is a small
// frameless, translucent window that stays next to the cursor while the tool writes
// live values; once the user edits a field or releases Tab it locks where it is, can
// be dragged, and shows its secondary widgets.
#pragma once

#include "gui/VynDialog.h"

#include <QPoint>

namespace VynSystem {

class VYNGUI_EXPORT FollowDialog : public VynDialog {
    Q_OBJECT
public:
    explicit FollowDialog(QWidget* parent = nullptr);
    ~FollowDialog() override;

    // False once the dialog or any of its lock fields is locked.
    virtual bool canMove();
    // Deletes the button boxes: a following dialog is confirmed from the drawing.
    virtual void removeUselessChildren();
    // Whether a global point lies in the dialog, edges included.
    virtual bool isClickInsideFollowDialog(const QPoint& globalPos) const;

protected:
    virtual void hideDetailWigets();
    virtual void showDetailWigets();

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // Sets the dialog's own lock and locks every field not yet locked, whatever `lock` is.
    void lockDialog(bool lock);

private:
    QPoint m_dragOffset;
    bool m_locked = false;
    // The user's switch as it stood when the dialog was made.
    bool m_followMode = false;
};

} // namespace VynSystem
