// The readouts panel at the right end of the main window's status bar: eleven text
// cells and a progress bar. Items that share a cell show the highest shown item.
#pragma once

#include "gui/VynGuiGlobal.h"

#include "core/InfoBox.h"

#include <QWidget>

#include <vector>

class QLabel;
class QProgressBar;

namespace VynSystem {

class VYNGUI_EXPORT InfoStatus : public QWidget, public InfoBox {
    Q_OBJECT
public:
    explicit InfoStatus(QWidget* parent = nullptr);
    ~InfoStatus() override;

    void setMousePos(const GeoPoint2D& position) override;
    void showItem(ItemFlag item, const QString& text) override;
    void showItem(ItemFlag item, int value) override;
    void showItem(ItemFlag item, double value, bool isLength) override;
    void clearItems(ItemFlags items) override;

    static constexpr int kItemCount = 21;
    static constexpr int kCellCount = 11;
    QLabel* cell(int index) const { return m_labels.at(std::size_t(index)); }
    QProgressBar* progressBar() const { return m_progress; }
    unsigned shownItems() const { return m_shown; }

protected:
    void changeEvent(QEvent* event) override;

private:
    // The flags without the bits beyond the items; flag 0 and such bits name no item
    // and are ignored, logged once.
    static unsigned itemFlags(unsigned flags);
    bool higherItemShownInCell(int item) const;
    bool lowerItemShownInCell(int item) const;

    unsigned m_shown = 0;
    std::vector<QLabel*> m_labels;
    std::vector<QString> m_texts;
    QProgressBar* m_progress;
};

} // namespace VynSystem
