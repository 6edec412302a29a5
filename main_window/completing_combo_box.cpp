// SPDX-License-Identifier: MIT
#include "completing_combo_box.h"

#include "accessible_factory.h"
#include "combo_accessible.h"
#include "form_rules.h"
#include "qt_text.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace {

// Rows of a fixed height, whatever the font would ask for; the width is the
// style's, as for any row.
class TFixedHeightDelegate : public QStyledItemDelegate {
public:
    TFixedHeightDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QStyle* style = item.widget ? item.widget->style() : QApplication::style();
        return {style->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), item.widget).width(), height_};
    }

private:
    int height_;
};

}  // namespace

TCompletingComboBox::TCompletingComboBox(QWidget* parent) : QComboBox(parent)
{
    InstallAccessibleInterface<TCompletingComboBox, TComboAccessible<TCompletingComboBox>>();
    // Editable from the start, by its own line edit: setEditable() would also
    // build the dropped-down list, which nobody may open, and which costs more
    // memory at start-up than the rest of the box. The list is made when first
    // asked for; its look does not depend on when.
    auto* edit = new QLineEdit(this);
    edit->setPalette(palette());
    setLineEdit(edit);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);  // completion is ours, by the rule above
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) { selectedItem_ = index; });
    connect(this, &QComboBox::activated, this, [this] { emit Change(); });
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        if (itemHeight_ > 0) MarkRowHeights(first, last);
    });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        selectedItem_ = -1;
        emit Change();
    });
}

// The height also rides on each row, so that the list answers with it even
// before it has been shown; the delegate that paints the rows is put in when
// the list is first dropped down (or now, if the list already exists).
void TCompletingComboBox::setItemHeight(int height)
{
    itemHeight_ = height;
    MarkRowHeights(0, count() - 1);
    delegatePending_ = true;
    if (findChild<QAbstractItemView*>()) InstallRowDelegate();
}

void TCompletingComboBox::MarkRowHeights(int first, int last)
{
    for (int row = first; row <= last; ++row)
        setItemData(row, itemHeight_ > 0 ? QVariant(QSize(-1, itemHeight_)) : QVariant(), Qt::SizeHintRole);
}

void TCompletingComboBox::InstallRowDelegate()
{
    if (!delegatePending_) return;
    delegatePending_ = false;
    if (itemHeight_ > 0)
        setItemDelegate(new TFixedHeightDelegate(itemHeight_, this));
    else
        setItemDelegate(new QStyledItemDelegate(this));
}

void TCompletingComboBox::showPopup()
{
    InstallRowDelegate();
    QComboBox::showPopup();
}

bool TCompletingComboBox::Complete(const QString& typed)
{
    QLineEdit* edit = lineEdit();
    const int typedEnd = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const QString prefix = edit->text().left(typedEnd) + typed;
    for (int i = 0; i < count(); ++i) {
        const QString item = itemText(i);
        if (!StartsWithIgnoringTurkishCase(Utf16View(item), Utf16View(prefix))) continue;
        const bool different = i != selectedItem_;
        {
            const QSignalBlocker quiet(this);
            setCurrentIndex(i);
        }
        selectedItem_ = i;
        const QString rest = item.mid(prefix.size());
        edit->setText(prefix + rest);
        edit->setSelection(static_cast<int>(prefix.size()), static_cast<int>(rest.size()));
        if (different) emit Change();
        return true;
    }
    return false;
}

void TCompletingComboBox::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    const bool character =
        typed.size() == 1 && typed.front().isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (character && Complete(typed)) {
        event->accept();
        return;
    }
    // Enter would otherwise pick an item whose text matches regardless of case.
    const auto* list = findChild<QAbstractItemView*>();  // view() would build the list
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !(list && list->isVisible())) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TCompletingComboBox::inputMethodEvent(QInputMethodEvent* event)
{
    if (event->preeditString().isEmpty() && event->commitString().size() == 1 && Complete(event->commitString())) {
        event->accept();
        return;
    }
    QComboBox::inputMethodEvent(event);
}
