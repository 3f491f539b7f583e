// Tells the user which pieces of a document could not be read and were left out, each
// with its fabric.
#pragma once

#include "gui/VynDialog.h"
#include "gui/VynGuiGlobal.h"

#include <QJsonArray>

#include <memory>

namespace VynSystem {

class VYNGUI_EXPORT MissingPiecesDialog : public VynDialog {
    Q_OBJECT
public:
    // `pieces`: objects with "fabric" and "name"; a missing member shows empty.
    explicit MissingPiecesDialog(const QJsonArray& pieces, QWidget* parent = nullptr);
    ~MissingPiecesDialog() override;

private:
    struct Form;
    std::unique_ptr<Form> m_form;
};

} // namespace VynSystem
