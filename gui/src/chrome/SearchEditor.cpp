// The search editor and the placement of its button.
#include "gui/SearchEditor.h"
#include "gui/src/chrome/SearchButtonPlacement.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>

namespace VynSystem {

SearchEditor::SearchEditor(QWidget* parent)
    : QLineEdit(parent)
{
    auto* layout = new QHBoxLayout(this);
    setLayout(layout);
    layout->addStretch();
    setObjectName(QStringLiteral("editSearch"));

    m_searchButton = new QPushButton(this);
    m_searchButton->setObjectName(QStringLiteral("buttonSearch"));
    layout->addWidget(m_searchButton);
    connect(m_searchButton, &QPushButton::clicked, this, &QLineEdit::returnPressed);
    m_searchButton->setIcon(QIcon(QStringLiteral(":/images/dialog/seach.png")));
    m_searchButton->setFlat(true);
    // The text field's I-beam does not belong over the button.
    m_searchButton->setCursor(Qt::ArrowCursor);
}

SearchEditor::~SearchEditor()
{
    delete m_searchButton;
    m_searchButton = nullptr;
}

QString SearchEditor::value() const
{
    return text();
}

void SearchEditor::setValue(const QString& value)
{
    setText(value);
}

void SearchEditor::layoutSearchButton()
{
    ensurePolished();
    const QSize hint = m_searchButton->minimumSizeHint();
    m_searchButton->setGeometry(searchButtonGeometry(rect(), hint));
    QMargins margins = textMargins();
    margins.setRight(searchTextRightMargin(hint));
    setTextMargins(margins);
}

void SearchEditor::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    layoutSearchButton();
}

} // namespace VynSystem
