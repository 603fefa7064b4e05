#include "platform/DataGrid.h"

#include "platform/DataGridModel.h"
#include "platform/DataSource.h"
#include "platform/MsgBox.h"

#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

// The table view with the grid's keys: Esc drops the row being typed, Delete
// deletes the current row (outside a cell's editor both). Tab walks the
// cells; from the last cell (Shift+Tab: from the first), or from an empty
// grid, it goes on to the window's next (previous) control instead of
// starting over, and Ctrl+Tab (Ctrl+Shift+Tab) goes there from any cell.
class DataGridView : public QTableView {
public:
    explicit DataGridView(DataGrid* grid)
        : QTableView(grid), grid_(grid)
    {
    }

    bool editing() const { return state() == QAbstractItemView::EditingState; }

    // The editor open in a cell, if any.
    QWidget* openEditor() const
    {
        if (!editing())
            return nullptr;
        const auto children = viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget* w : children)
            if (!w->isHidden())
                return w;
        return nullptr;
    }

    // Takes what the open editor holds into the row, and closes it.
    void commitEditor()
    {
        if (QWidget* editor = openEditor()) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }

    // Closes the open editor without taking its text.
    void dropEditor()
    {
        if (QWidget* editor = openEditor())
            closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
            && event->modifiers().testFlag(Qt::ControlModifier)) {
            const bool next = event->key() == Qt::Key_Tab && !event->modifiers().testFlag(Qt::ShiftModifier);
            commitEditor();
            leaveGrid(next);
            event->accept();
            return;
        }
        if (!editing() && event->modifiers() == Qt::NoModifier) {
            if (event->key() == Qt::Key_Escape && grid_->DataChanged()) {
                grid_->CancelUpdate();
                event->accept();
                return;
            }
            if (event->key() == Qt::Key_Delete && !grid_->ReadOnly()) {
                grid_->deleteAsked();
                event->accept();
                return;
            }
        }
        QTableView::keyPressEvent(event);
    }

    // Tab and Shift+Tab outside a cell's editor.
    bool focusNextPrevChild(bool next) override
    {
        if (tabKeyNavigation() && atEdge(next))
            return leaveGrid(next);
        return QTableView::focusNextPrevChild(next);
    }

    // Tab and Shift+Tab in a cell's editor: its text is taken, then the
    // focus moves to the next (previous) cell, or on past the grid's edge.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        const bool tabbing = hint == QAbstractItemDelegate::EditNextItem
            || hint == QAbstractItemDelegate::EditPreviousItem;
        const bool next = hint == QAbstractItemDelegate::EditNextItem;
        if (tabbing && atEdge(next)) {
            QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
            leaveGrid(next);
            return;
        }
        QTableView::closeEditor(editor, hint);
    }

private:
    // The first (last) shown row or column of `header`, -1 when none is shown.
    static int edgeSection(const QHeaderView* header, bool last)
    {
        const int count = header->count();
        for (int i = 0; i < count; ++i) {
            const int section = header->logicalIndex(last ? count - 1 - i : i);
            if (!header->isSectionHidden(section))
                return section;
        }
        return -1;
    }

    // Whether Tab (next) or Shift+Tab would leave the grid: no cell to go
    // to, or the current cell is the last (first) one shown.
    bool atEdge(bool next) const
    {
        const int row = edgeSection(verticalHeader(), next);
        const int column = edgeSection(horizontalHeader(), next);
        if (row < 0 || column < 0)
            return true;
        const QModelIndex current = currentIndex();
        return current.isValid() && current.row() == row && current.column() == column;
    }

    // Moves the focus to the window's next (previous) control.
    bool leaveGrid(bool next) { return QAbstractScrollArea::focusNextPrevChild(next); }

    DataGrid* grid_;
};

DataGrid::DataGrid(QWidget* parent)
    : QFrame(parent)
{
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("caption"));
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setFrameShape(QFrame::StyledPanel);
    caption_->hide();

    model_ = new DataGridModel(this);
    model_->refusalHandler = [this](const dao::DaoError& e, bool deleting) { showRefusal(e, deleting); };

    view_ = new DataGridView(this);
    view_->setObjectName(QStringLiteral("view"));
    view_->setModel(model_);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->horizontalHeader()->setSectionsMovable(false);
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
    // Every grid has row selectors wide enough to click, and as wide as the
    // marks of the new-row line and of the row being typed need.
    view_->verticalHeader()->setMinimumWidth(
        view_->fontMetrics().horizontalAdvance(QStringLiteral("\u270E"))
        + 2 * view_->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, view_->verticalHeader()) + 4);
    setFocusProxy(view_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(caption_);
    layout->addWidget(view_);

    connect(model_, &QAbstractItemModel::modelReset, this, &DataGrid::afterReset);
    // A click on a row's selector makes that row current, as a click on one
    // of its cells does (the view selects a row from its selector only when
    // it selects whole rows), and brings the keys to the grid.
    connect(view_->verticalHeader(), &QHeaderView::sectionPressed, this, &DataGrid::rowSelectorPressed);
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                if (current.row() != previous.row())
                    currentRowChanged(current.row(), previous.row(), previous.column());
            });
}

DataGrid::~DataGrid() = default;

void DataGrid::SetDataSource(DataSource* source)
{
    model_->setSource(source);
}

DataSource* DataGrid::GetDataSource() const
{
    return model_->source();
}

QTableView* DataGrid::View() const
{
    return view_;
}

QString DataGrid::Caption() const
{
    return caption_->text();
}

void DataGrid::SetCaption(const QString& caption)
{
    caption_->setText(caption);
    caption_->setVisible(!caption.isEmpty());
}

void DataGrid::SetReadOnly(bool readOnly)
{
    view_->dropEditor();
    readOnly_ = readOnly;
    model_->setEditable(!readOnly);
    view_->setSelectionBehavior(readOnly ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    view_->setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                                    : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                          | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
}

void DataGrid::FixColumnOrder(const QStringList& fields)
{
    fixedColumnOrder_ = true;
    fixedOrder_ = fields;
    applyLayout();
}

void DataGrid::SetColumnCaption(const QString& field, const QString& caption)
{
    captions_.insert(field.toLower(), caption);
    applyLayout();
}

void DataGrid::TrimTypedText(const QStringList& fields)
{
    model_->setTrimmedFields(fields);
}

void DataGrid::Rebind()
{
    view_->dropEditor();
    model_->rebind();
}

namespace {

constexpr int kLayoutVersion = 1;

// The columns of a layout file; false when the file is not one.
template <class Column>
bool readLayout(const QString& path, QVector<Column>& columns)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonObject root = doc.object();
    const QJsonValue version = root.value(QLatin1String("version"));
    if (!version.isDouble() || version.toDouble() != kLayoutVersion || !root.value(QLatin1String("columns")).isArray())
        return false;
    const QJsonArray list = root.value(QLatin1String("columns")).toArray();
    for (const QJsonValue& entry : list) {
        if (!entry.isObject())
            return false;
        const QJsonObject o = entry.toObject();
        const QJsonValue field = o.value(QLatin1String("field"));
        const QJsonValue caption = o.value(QLatin1String("caption"));
        const QJsonValue width = o.value(QLatin1String("width"));
        const QJsonValue visible = o.value(QLatin1String("visible"));
        if (!field.isString() || field.toString().isEmpty() || !(caption.isUndefined() || caption.isString())
            || !(width.isUndefined() || (width.isDouble() && width.toDouble() >= 0))
            || !(visible.isUndefined() || visible.isBool()))
            return false;
        Column c;
        c.field = field.toString();
        c.caption = caption.toString();
        c.width = width.toInt();
        c.visible = visible.toBool(true);
        columns.push_back(c);
    }
    return true;
}

} // namespace

bool DataGrid::LoadLayout(const QString& path)
{
    QVector<ColumnLayout> columns;
    layoutLoaded_ = readLayout(path, columns);
    layout_ = layoutLoaded_ ? columns : QVector<ColumnLayout>();
    applyLayout();
    return layoutLoaded_;
}

int DataGrid::fieldIndex(const QString& field) const
{
    return GetDataSource() ? GetDataSource()->FieldIndex(field) : -1;
}

void DataGrid::applyLayout()
{
    QHeaderView* header = view_->horizontalHeader();
    const int n = model_->columnCount();
    QStringList captions;
    for (int f = 0; f < n; ++f) {
        captions << captions_.value(model_->source()->FieldName(f).toLower());
        header->setSectionHidden(f, false);
        header->resizeSection(f, header->defaultSectionSize());
    }
    for (int f = 0; f < n; ++f)
        header->moveSection(header->visualIndex(f), f);
    int fixedNext = 0;
    for (const QString& name : std::as_const(fixedOrder_)) {
        const int f = fieldIndex(name);
        if (f >= 0 && header->visualIndex(f) >= fixedNext)
            header->moveSection(header->visualIndex(f), fixedNext++);
    }
    if (layoutLoaded_) {
        int next = 0;
        QSet<int> placed;
        for (const ColumnLayout& c : std::as_const(layout_)) {
            const int f = fieldIndex(c.field);
            if (f < 0 || placed.contains(f))
                continue;
            placed.insert(f);
            if (!c.caption.isEmpty())
                captions[f] = c.caption;
            if (c.width > 0)
                header->resizeSection(f, c.width);
            header->setSectionHidden(f, !c.visible);
            if (!fixedColumnOrder_)
                header->moveSection(header->visualIndex(f), next++);
        }
    }
    model_->setCaptions(captions);
}

void DataGrid::afterReset()
{
    applyLayout();
    if (model_->dataRows() > 0)
        view_->setCurrentIndex(model_->index(0, qMax(firstShownColumn(), 0)));
}

int DataGrid::firstShownColumn() const
{
    const QHeaderView* header = view_->horizontalHeader();
    for (int v = 0; v < header->count(); ++v)
        if (!header->isSectionHidden(header->logicalIndex(v)))
            return header->logicalIndex(v);
    return -1;
}

int DataGrid::Rows() const
{
    return model_->dataRows();
}

int DataGrid::Row() const
{
    const QModelIndex current = view_->currentIndex();
    if (!current.isValid() || current.row() >= model_->dataRows())
        return -1;
    return current.row();
}

void DataGrid::SetRow(int row)
{
    const QModelIndex current = view_->currentIndex();
    view_->setCurrentIndex(model_->index(row, current.isValid() ? current.column() : 0));
}

QString DataGrid::ColumnText(const QString& field) const
{
    return DataGridModel::text(ColumnValue(field));
}

QVariant DataGrid::ColumnValue(const QString& field) const
{
    const int row = Row();
    const int f = fieldIndex(field);
    if (row < 0 || f < 0)
        return {};
    return model_->value(row, f);
}

bool DataGrid::DataChanged() const
{
    return model_->pendingRow() >= 0 || view_->editing();
}

bool DataGrid::Update()
{
    view_->commitEditor();
    return model_->writePending();
}

void DataGrid::CancelUpdate()
{
    view_->dropEditor();
    model_->discardPending();
}

bool DataGrid::DeleteCurrentRow()
{
    if (readOnly_)
        return false;
    const int row = Row();
    if (row < 0)
        return false;
    view_->dropEditor();
    return model_->deleteRow(row);
}

void DataGrid::rowSelectorPressed(int row)
{
    if (row < 0 || row >= model_->rowCount())
        return;
    // The column of the current cell stays.
    const QModelIndex current = view_->currentIndex();
    const int column = current.isValid() && !view_->isColumnHidden(current.column()) ? current.column()
                                                                                      : firstShownColumn();
    if (column < 0)
        return;
    view_->setFocus(Qt::MouseFocusReason);
    view_->setCurrentIndex(model_->index(row, column));
    // The row shows selected, unless leaving the row being typed was refused
    // and that row stayed current.
    if (view_->currentIndex().row() == row)
        view_->selectionModel()->select(model_->index(row, column),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QString DataGrid::RowName(int row) const
{
    // The row's key when one field is the key, else its first column shown;
    // as stored, since that is what Delete removes.
    DataSource* source = GetDataSource();
    if (!source || row < 0 || row >= source->RecordCount())
        return {};
    const QVector<int> key = source->KeyFields();
    const int f = key.size() == 1 ? key[0] : firstShownColumn();
    if (f < 0)
        return {};
    return model_->caption(f) + QStringLiteral(": \"") + DataGridModel::text(source->Value(row, f))
           + QLatin1Char('"');
}

void DataGrid::deleteAsked()
{
    const int row = Row();
    if (row < 0)
        return;
    if (row == model_->pendingRow() && model_->pendingIsNew()) {
        CancelUpdate(); // nothing stored yet
        return;
    }
    // The question names the row it deletes.
    QString prompt = QStringLiteral("Delete the current row?");
    if (const QString name = RowName(row); !name.isEmpty())
        prompt += vbCrLf + name;
    if (MsgBox(prompt, vbYesNo | vbQuestion, Caption()) == vbYes)
        DeleteCurrentRow();
}

// Leaving the row being typed writes it; a refused row stays current.
void DataGrid::currentRowChanged(int current, int previous, int previousColumn)
{
    const int pending = model_->pendingRow();
    if (restoringRow_ || pending < 0 || current == pending)
        return;
    if (model_->writePending())
        return;
    restoringRow_ = true;
    view_->setCurrentIndex(model_->index(pending, previous == pending && previousColumn >= 0 ? previousColumn : 0));
    restoringRow_ = false;
    view_->setFocus();
    // A click selects the cell clicked after the current row has changed:
    // the selection follows the row kept once the click is done.
    QMetaObject::invokeMethod(
        this,
        [this] {
            const QModelIndex current = view_->currentIndex();
            if (current.isValid())
                view_->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
        },
        Qt::QueuedConnection);
}

void DataGrid::showRefusal(const dao::DaoError& e, bool deleting)
{
    DataSource* source = GetDataSource();
    const int row = model_->pendingRow();
    auto shown = [&](int f) { return DataGridModel::text(model_->value(row, f)); };
    // The field the engine names in its description ('Den_Title').
    auto namedField = [&]() {
        static const QRegularExpression quoted(QStringLiteral("'([^']*)'"));
        const QString name = quoted.match(e.Description()).captured(1);
        for (int f = 0; f < source->FieldCount(); ++f)
            if (!name.isEmpty() && source->FieldName(f).compare(name, Qt::CaseInsensitive) == 0)
                return f;
        return -1;
    };
    // The first typed field that is not text, for a value of the wrong type.
    auto typedNumberField = [&]() {
        const auto& typed = model_->pendingValues();
        for (auto it = typed.constBegin(); it != typed.constEnd(); ++it)
            if (source->FieldType(it.key()) != dao::dbText && source->FieldType(it.key()) != dao::dbMemo
                && !it.value().toString().trimmed().isEmpty())
                return it.key();
        return -1;
    };

    QString reason;
    int f = -1;
    switch (deleting ? 0 : e.Number()) {
    case dao::err::DuplicateKey: {
        const QVector<int> key = source->KeyFields();
        reason = key.size() == 1 ? QStringLiteral("another row already holds the %1 \"%2\".")
                                       .arg(model_->caption(key[0]), shown(key[0]))
                                 : QStringLiteral("another row already holds the same values.");
        break;
    }
    case dao::err::ZeroLengthNotAllowed:
    case dao::err::FieldRequired:
        if ((f = namedField()) >= 0)
            reason = QStringLiteral("%1 must not be empty.").arg(model_->caption(f));
        break;
    case dao::err::FieldTooSmall:
        if ((f = namedField()) >= 0)
            reason = QStringLiteral("%1 holds at most %2 characters.").arg(model_->caption(f)).arg(source->FieldSize(f));
        break;
    case dao::err::TypeMismatch:
        if ((f = typedNumberField()) >= 0)
            reason = QStringLiteral("\"%1\" is not a valid %2.").arg(shown(f), model_->caption(f));
        break;
    case dao::err::NumericOverflow:
        if ((f = typedNumberField()) >= 0)
            reason = QStringLiteral("%1 is out of range for %2.").arg(shown(f).trimmed(), model_->caption(f));
        break;
    default:
        break;
    }
    if (reason.isEmpty())
        reason = e.Description();
    QString prompt = (deleting ? QStringLiteral("The row was not deleted: ") : QStringLiteral("The row was not saved: "))
                     + reason;
    if (!deleting)
        prompt += vbCrLf + QStringLiteral("Correct it, or press Esc to undo the changes to the row.");
    MsgBox(prompt, vbOKOnly | vbExclamation, Caption());
}
