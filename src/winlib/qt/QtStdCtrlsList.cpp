// List boxes on a QListWidget; owner-drawn items are painted through the list's canvas.
#include "winlib/StdCtrls.h"
#include "winlib/widgetset/WSStdCtrls.h"

#include "ControlCanvas.h"
#include "ControlImpl.h"

#include <QListWidget>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {
// Bridges a TListBox to its QListWidget. The canvas owns a live surface on the viewport, and live
// points into that same surface so the delegate can bind a painter to it while an item is painted.
class TListImpl : public TControlImpl {
  public:
    TListImpl(TListBox* l, QListWidget* w) : TControlImpl(l, w), list(w) {
        auto surface = std::make_unique<TLiveCanvasImpl>(w->viewport());
        live = surface.get();
        canvas.SetImpl(std::move(surface));
        Watch(w->viewport());
    }
    QListWidget* list;
    TCanvas canvas;
    TLiveCanvasImpl* live;

    void ApplyColor(TColor c) override {
        QColor q = ToQColor(c);
        // A colour that has no QColor leaves the theme's palette untouched.
        if (!q.isValid()) return;
        QPalette pal = list->palette();
        pal.setColor(QPalette::Base, q);
        list->setPalette(pal);
        // Text to match the fixed background, whatever the theme's text colour.
        SetTextOn(list, q, Control()->Font()->Color(), QPalette::Text);
    }
};

TListImpl* ListImpl(const TListBox* l) {
    return static_cast<TListImpl*>(l->Impl());
}

// Paints each item through the control, which has OnDrawItem paint owner-drawn ones.
class TListDelegate : public QStyledItemDelegate {
  public:
    // Parented to the list widget, so Qt deletes the delegate with the list; box_ and impl_ are
    // only borrowed.
    TListDelegate(TListBox* l, TListImpl* impl) : QStyledItemDelegate(impl->list), box_(l), impl_(impl) {}

    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
        // Turns Qt's style flags into owner-draw flags; disabled is the absence of State_Enabled,
        // not a flag of its own.
        TOwnerDrawState state = 0;
        if (opt.state & QStyle::State_Selected) state |= odSelected;
        if (opt.state & QStyle::State_HasFocus) state |= odFocused;
        if (!(opt.state & QStyle::State_Enabled)) state |= odDisabled;
        QRect r = opt.rect;
        // Qt's inclusive right and bottom edges become exclusive ones, so a 100-by-18 item at the
        // origin gives right 100 and bottom 18.
        TRect rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
        bool drawn;
        // Saving and restoring keeps any pen, brush or font the handler sets from leaking into the
        // default paint or into later items.
        p->save();
        {
            // The painter is bound to the list's canvas only inside this block, and the scope
            // closes before the painter's state is restored.
            TLiveCanvasImpl::Scope scope(impl_->live, p);
            drawn = wsevents::ListDrawItem(box_, index.row(), rect, state);
        }
        p->restore();
        // When the control reports the item as not drawn, Qt's default item paint draws it
        // instead.
        if (!drawn) QStyledItemDelegate::paint(p, opt, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(opt, index);
        // The control may change the row height; since the list is built with uniform item sizes,
        // Qt takes one row's hint for every row.
        s.setHeight(wsevents::ListRowHeight(box_, s.height()));
        return s;
    }

  private:
    TListBox* box_;
    TListImpl* impl_;
};
} // namespace

std::unique_ptr<TWSControl> ws::CreateListBox(TListBox* List) {
    auto* w = new QListWidget;
    w->setSelectionMode(QAbstractItemView::SingleSelection);
    w->setUniformItemSizes(true);
    auto impl = std::make_unique<TListImpl>(List, w);
    w->setItemDelegate(new TListDelegate(List, impl.get()));
    // Changes the program makes itself are not sent back to the control.
    QObject::connect(w, &QListWidget::itemSelectionChanged, w, [List, w, state = impl.get()] {
        if (state->programWrites) return;
        // The whole selection is reported each time, one flag per row, with currentRow being -1
        // when no row is current.
        std::vector<bool> selected(w->count());
        for (int i = 0; i < w->count(); ++i)
            selected[i] = w->item(i)->isSelected();
        wsevents::ListSelectionChanged(List, selected, w->currentRow());
    });
    return impl;
}

void ws::ListInsertItem(TListBox* List, int Index, const AnsiString& Item) {
    TListImpl* impl = ListImpl(List);
    impl->WriteQuietly(impl->list, [&] { impl->list->insertItem(Index, ToQString(Item)); });
}

void ws::ListDeleteItem(TListBox* List, int Index) {
    TListImpl* impl = ListImpl(List);
    impl->WriteQuietly(impl->list, [&] { delete impl->list->takeItem(Index); });
}

void ws::ListClearItems(TListBox* List) {
    TListImpl* impl = ListImpl(List);
    impl->WriteQuietly(impl->list, [&] { impl->list->clear(); });
}

void ws::ListSetItemText(TListBox* List, int Index, const AnsiString& Item) {
    TListImpl* impl = ListImpl(List);
    impl->WriteQuietly(impl->list, [&] { impl->list->item(Index)->setText(ToQString(Item)); });
}

// The selection goes to the window as one set of ranges in one call: selecting item by item
// costs the selection model work for every item each time, which made deleting a thousand
// selected items one by one take minutes.
void ws::ListShowSelection(TListBox* List) {
    TListImpl* impl = ListImpl(List);
    QListWidget* w = impl->list;
    QItemSelection selection;
    // Using the smaller of the two counts means no row is looked up that exists on only one side.
    const int count = std::min(w->count(), List->ItemCount());
    // Runs of selected rows are merged into ranges: with rows 2, 3, 4 and 7 selected out of 10,
    // the selection gets two ranges, 2 to 4 and 7 to 7.
    for (int i = 0; i < count;) {
        if (!List->Selected(i)) {
            ++i;
            continue;
        }
        int last = i;
        while (last + 1 < count && List->Selected(last + 1))
            ++last;
        selection.select(w->model()->index(i, 0), w->model()->index(last, 0));
        i = last + 1;
    }
    impl->WriteQuietly(impl->list, [&] {
        // Blocking the selection model's signals also keeps the list from emitting
        // itemSelectionChanged for this change.
        QSignalBlocker blockModel(w->selectionModel());
        // ClearAndSelect replaces the whole selection, so an empty set of ranges clears it.
        w->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        // NoUpdate moves the current row without touching the selection just set.
        if (List->ItemIndex() >= 0)
            w->selectionModel()->setCurrentIndex(w->model()->index(List->ItemIndex(), 0),
                                                 QItemSelectionModel::NoUpdate);
    });
    // The view is repainted explicitly, since the model's signals were blocked during the change.
    w->viewport()->update();
}

void ws::ListSetMultiSelect(TListBox* List, bool MultiSelect) {
    ListImpl(List)->list->setSelectionMode(MultiSelect ? QAbstractItemView::ExtendedSelection
                                                       : QAbstractItemView::SingleSelection);
}

void ws::ListRelayout(TListBox* List) {
    // Lays the items out again, so heights from ListRowHeight are asked for anew.
    ListImpl(List)->list->doItemsLayout();
}

TCanvas* ws::ListCanvas(TListBox* List) {
    return &ListImpl(List)->canvas;
}
