// SPDX-License-Identifier: MIT
#include "completing_combo_box.h"

#include "accessibility.h"

#include <QAbstractItemView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace {

QChar TurkishUpper(QChar c)
{
    if (c == u'i') return QChar(0x0130);  // İ
    if (c == QChar(0x0131)) return u'I';  // ı
    return c.toUpper();
}

// Rows of a fixed height, whatever the font would ask for.
class TFixedHeightDelegate : public QStyledItemDelegate {
public:
    TFixedHeightDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};

}  // namespace

bool StartsWithIgnoringTurkishCase(const QString& text, const QString& prefix)
{
    if (prefix.size() > text.size()) return false;
    for (qsizetype i = 0; i < prefix.size(); ++i)
        if (TurkishUpper(text[i]) != TurkishUpper(prefix[i])) return false;
    return true;
}

TCompletingComboBox::TCompletingComboBox(QWidget* parent) : QComboBox(parent)
{
    InstallAccessibleInterfaces();
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);  // completion is ours, by the rule above
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) { selectedItem_ = index; });
    connect(this, &QComboBox::activated, this, [this] { emit Change(); });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        selectedItem_ = -1;
        emit Change();
    });
}

void TCompletingComboBox::setItemHeight(int height)
{
    itemHeight_ = height;
    if (height > 0)
        setItemDelegate(new TFixedHeightDelegate(height, this));
    else
        setItemDelegate(new QStyledItemDelegate(this));
}

bool TCompletingComboBox::Complete(const QString& typed)
{
    QLineEdit* edit = lineEdit();
    const int typedEnd = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const QString prefix = edit->text().left(typedEnd) + typed;
    for (int i = 0; i < count(); ++i) {
        const QString item = itemText(i);
        if (!StartsWithIgnoringTurkishCase(item, prefix)) continue;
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
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !view()->isVisible()) {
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
