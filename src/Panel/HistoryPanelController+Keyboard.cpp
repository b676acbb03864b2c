#include "Panel/HistoryPanel.h"
#include "Panel/HistoryPanelController.h"
#include "Platform/Keyboard/KeyCodes.h"
#include "Platform/Support/Async.h"
#include "Platform/Support/Logging.h"
#include "Platform/Support/WhileAlive.h"
#include "Services/HistoryStore.h"
#include "Services/PasteService.h"
#include "UI/Detail/ClearConfirmSummary.h"
#include "UI/HistoryViewModel.h"

#include <QKeyEvent>

#include <limits>

using namespace std::chrono_literals;

namespace {

// A Space press released sooner than this keeps the preview open.
constexpr auto kPreviewTapLimit = 200ms;
// Page Up and Page Down move the selection by this many rows.
constexpr qint64 kPageRows = 8;

bool movesAmongButtons(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Space:
        return modifiers == Qt::NoModifier;
    case Qt::Key_Backtab:
        return modifiers == Qt::ShiftModifier || modifiers == Qt::NoModifier;
    default:
        return false;
    }
}

} // namespace

bool HistoryPanelController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_panel.get() || !isVisible())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return handle(static_cast<const QKeyEvent &>(*event));
    case QEvent::KeyRelease:
        return handleKeyUp(static_cast<const QKeyEvent &>(*event));
    default:
        return false;
    }
}

bool HistoryPanelController::handle(const QKeyEvent &event)
{
    const std::optional<PanelKeys::Action> action
        = PanelKeys::actionFor(event.key(), event.modifiers());
    if (m_model->isConfirmingClear())
        return handleConfirmationKey(action, event);
    if (m_model->isPreviewing())
        return handlePreviewKey(action, event);
    if (const std::optional<ClipItem> item = m_model->rowMenuItem())
        return handleRowMenuKey(action, *item);
    if (const std::optional<int> keyCode = KeyCodes::fromQtKey(event.key());
        keyCode && m_model->handleKindMenuKey(*keyCode))
        return true;
    return handleListKey(action, event);
}

bool HistoryPanelController::handleConfirmationKey(
    std::optional<PanelKeys::Action> action, const QKeyEvent &event)
{
    // Tab, Shift+Tab and Space go to the dialog, which holds the focus and moves it round its
    // buttons and presses the focused one. Every other key stays with the confirmation, whose
    // layer leaves its keys to this handling. Return takes the default choice, which keeps
    // pinned copies, when there is one.
    if (movesAmongButtons(event))
        return false;
    if (action == PanelKeys::Close)
        m_model->setIsConfirmingClear(false);
    else if (action == PanelKeys::Paste
        && ClearConfirmSummary(m_model->itemCount(), m_model->pinnedCount()).hasDefault())
        m_model->confirmClear(false);
    return true;
}

bool HistoryPanelController::handlePreviewKey(
    std::optional<PanelKeys::Action> action, const QKeyEvent &event)
{
    if (!action)
        return true;
    switch (*action) {
    case PanelKeys::Paste:
        m_model->pasteSelected();
        break;
    case PanelKeys::Preview:
        handleSpaceDown(event);
        break;
    case PanelKeys::Close:
        closePreview();
        break;
    case PanelKeys::MoveUp:
    case PanelKeys::JumpToTop:
    case PanelKeys::PageUp:
        m_model->movePreview(-1);
        break;
    case PanelKeys::MoveDown:
    case PanelKeys::JumpToBottom:
    case PanelKeys::PageDown:
        m_model->movePreview(1);
        break;
    default:
        break;
    }
    return true;
}

bool HistoryPanelController::handleRowMenuKey(
    std::optional<PanelKeys::Action> action, const ClipItem &item)
{
    // The menu's own keys act on its row, whichever row is selected; the arrows move the menu's
    // highlight, and Return goes to a highlighted entry. Every other key stays with the menu.
    if (!action)
        return true;
    switch (*action) {
    case PanelKeys::MoveUp:
    case PanelKeys::MoveDown:
        return false;
    case PanelKeys::Paste:
        if (m_model->rowMenuHighlighted())
            return false;
        m_model->closeRowMenu();
        m_model->paste(item);
        return true;
    case PanelKeys::Pin:
        m_model->closeRowMenu();
        m_model->togglePin(item);
        return true;
    case PanelKeys::Delete:
        m_model->closeRowMenu();
        m_model->deleteItem(item);
        return true;
    case PanelKeys::Close:
        m_model->closeRowMenu();
        return true;
    default:
        return true;
    }
}

bool HistoryPanelController::handleListKey(
    std::optional<PanelKeys::Action> action, const QKeyEvent &event)
{
    if (event.matches(QKeySequence::Paste)) {
        Async::onMainThread([this] { return pasteIntoSearch(); }, lcPaste());
        return true;
    }
    if (!action)
        return false;
    switch (*action) {
    case PanelKeys::Paste:
        m_model->pasteSelected();
        return true;
    case PanelKeys::Preview:
        // With text in the field the space is typed there.
        return m_model->searchText().isEmpty() && handleSpaceDown(event);
    case PanelKeys::Close:
        if (m_model->searchText().isEmpty())
            hide();
        else
            m_model->setSearchText(QString());
        return true;
    case PanelKeys::Hide:
        hide();
        return true;
    case PanelKeys::RowMenu:
        m_model->requestRowMenu();
        return true;
    case PanelKeys::First:
        selectFirstVisible();
        return true;
    case PanelKeys::Last:
        selectLastVisible();
        return true;
    case PanelKeys::PageUp:
        m_model->moveSelection(-kPageRows);
        return true;
    case PanelKeys::PageDown:
        m_model->moveSelection(kPageRows);
        return true;
    case PanelKeys::MoveDown:
        m_model->moveSelection(1);
        return true;
    case PanelKeys::MoveUp:
        m_model->moveSelection(-1);
        return true;
    case PanelKeys::JumpToBottom:
        m_model->moveSelection(std::numeric_limits<qint64>::max());
        return true;
    case PanelKeys::JumpToTop:
        m_model->moveSelection(std::numeric_limits<qint64>::min());
        return true;
    case PanelKeys::Pin:
        if (const std::optional<ClipItem> selected = m_model->selectedItem())
            m_history.togglePin(*selected);
        return true;
    case PanelKeys::ClearHistory:
        m_model->requestClear();
        return true;
    case PanelKeys::Delete:
        // With text in the field, Ctrl+Backspace deletes the word before the cursor there, as in
        // every text field; a history item goes only when there is nothing to edit.
        if (!m_model->searchText().isEmpty())
            return false;
        if (const std::optional<ClipItem> selected = m_model->selectedItem())
            m_model->deleteItem(*selected);
        return true;
    }
    return false;
}

bool HistoryPanelController::handleSpaceDown(const QKeyEvent &event)
{
    if (event.isAutoRepeat())
        return true;
    m_previewKeyDownAt = event.timestamp();
    m_previewWasLatched = m_model->previewIsLatched();
    m_model->openPreview();
    return true;
}

bool HistoryPanelController::handleKeyUp(const QKeyEvent &event)
{
    // X11 repeats a held key as release and press pairs; only the real release ends a hold.
    if (event.isAutoRepeat() || KeyCodes::fromQtKey(event.key()) != KeyCodes::space
        || !m_previewKeyDownAt)
        return false;
    // Measured between the window system's times of the two events: the press's own handling
    // (the first opening of the preview, a list just rebuilt for another kind) can hold the
    // release back longer than a tap lasts.
    const std::chrono::milliseconds held(
        event.timestamp() - *std::exchange(m_previewKeyDownAt, {}));
    const bool wasLatched = std::exchange(m_previewWasLatched, false);
    if (m_model->isPreviewing()) {
        if (held < kPreviewTapLimit && !wasLatched)
            m_model->latchPreview();
        else
            closePreview();
    }
    return true;
}

void HistoryPanelController::selectFirstVisible()
{
    const ItemSubset items = m_model->visibleSubset();
    m_model->setSelectedID(items.isEmpty() ? QString() : items.first().id);
}

void HistoryPanelController::selectLastVisible()
{
    const ItemSubset items = m_model->visibleSubset();
    m_model->setSelectedID(items.isEmpty() ? QString() : items.last().id);
}

void HistoryPanelController::closePreview()
{
    m_model->setPreviewItem(std::nullopt);
    m_model->setPreviewIsLatched(false);
}

QCoro::Task<> HistoryPanelController::pasteIntoSearch()
{
    const std::optional<QString> text
        = co_await Async::whileAlive(this, m_paste.readTextForField());
    if (text && isVisible() && !m_model->isPreviewing() && !m_model->isConfirmingClear())
        m_model->pasteIntoSearch(*text);
}
