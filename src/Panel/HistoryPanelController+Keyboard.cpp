#include "Panel/HistoryPanel.h"
#include "Panel/HistoryPanelController.h"
#include "Platform/Async.h"
#include "Platform/KeyCodes.h"
#include "Platform/Logging.h"
#include "Services/HistoryStore.h"
#include "Services/PasteService.h"
#include "UI/Detail/ClearConfirmSummary.h"
#include "UI/HistoryViewModel.h"

#include <QKeyEvent>
#include <QPointer>

#include <limits>

using namespace std::chrono_literals;

namespace {

// A Space press released sooner than this keeps the preview open.
constexpr auto kPreviewTapLimit = 200ms;
// Page Up and Page Down move the selection by this many rows.
constexpr qint64 kPageRows = 8;

// Command in the key rules is Ctrl on Linux; Alt and Super are not looked at.
bool hasCommand(const QKeyEvent &event)
{
    return event.modifiers().testFlag(Qt::ControlModifier);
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
    const std::optional<int> keyCode = KeyCodes::fromQtKey(event.key());
    if (m_model->isConfirmingClear())
        return handleConfirmationKey(keyCode.value_or(-1));
    if (m_model->isPreviewing())
        return handlePreviewKey(keyCode.value_or(-1), event);
    if (keyCode && m_model->handleKindMenuKey(*keyCode))
        return true;
    return handleListKey(keyCode, event);
}

bool HistoryPanelController::handleConfirmationKey(int keyCode)
{
    // Every key stays with the confirmation, whose layer leaves its keys to this handling. Return
    // takes the default choice, which keeps pinned copies, when there is one.
    switch (keyCode) {
    case KeyCodes::escape:
        m_model->setIsConfirmingClear(false);
        break;
    case KeyCodes::returnKey:
    case KeyCodes::keypadEnter:
        if (ClearConfirmSummary(m_model->itemCount(), m_model->pinnedCount()).hasDefault())
            m_model->confirmClear(false);
        break;
    default:
        break;
    }
    return true;
}

bool HistoryPanelController::handlePreviewKey(int keyCode, const QKeyEvent &event)
{
    switch (keyCode) {
    case KeyCodes::returnKey:
    case KeyCodes::keypadEnter:
        m_model->pasteSelected();
        break;
    case KeyCodes::space:
        handleSpaceDown(event);
        break;
    case KeyCodes::escape:
        closePreview();
        break;
    case KeyCodes::upArrow:
    case KeyCodes::pageUp:
        m_model->movePreview(-1);
        break;
    case KeyCodes::downArrow:
    case KeyCodes::pageDown:
        m_model->movePreview(1);
        break;
    default:
        break;
    }
    return true;
}

bool HistoryPanelController::handleListKey(std::optional<int> keyCode, const QKeyEvent &event)
{
    if (event.matches(QKeySequence::Paste)) {
        Async::onMainThread([this] { return pasteIntoSearch(); }, lcPaste());
        return true;
    }
    const bool command = hasCommand(event);
    switch (keyCode.value_or(-1)) {
    case KeyCodes::returnKey:
    case KeyCodes::keypadEnter:
        m_model->pasteSelected();
        return true;
    case KeyCodes::space:
        // With text in the field the space is typed there.
        return m_model->searchText().isEmpty() && handleSpaceDown(event);
    case KeyCodes::escape:
        if (m_model->searchText().isEmpty())
            hide();
        else
            m_model->setSearchText(QString());
        return true;
    case KeyCodes::home:
        selectFirstVisible();
        return true;
    case KeyCodes::end:
        selectLastVisible();
        return true;
    case KeyCodes::pageUp:
        m_model->moveSelection(-kPageRows);
        return true;
    case KeyCodes::pageDown:
        m_model->moveSelection(kPageRows);
        return true;
    case KeyCodes::downArrow:
        m_model->moveSelection(command ? std::numeric_limits<qint64>::max() : 1);
        return true;
    case KeyCodes::upArrow:
        m_model->moveSelection(command ? std::numeric_limits<qint64>::min() : -1);
        return true;
    default:
        return command && handleCommandShortcut(event);
    }
}

bool HistoryPanelController::handleCommandShortcut(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_P:
        if (const std::optional<ClipItem> selected = m_model->selectedItem())
            m_history.togglePin(*selected);
        return true;
    case Qt::Key_W:
        hide();
        return true;
    case Qt::Key_Backspace:
        if (event.modifiers().testFlag(Qt::ShiftModifier)) {
            m_model->requestClear();
            return true;
        }
        // With text in the field, Ctrl+Backspace deletes the word before the cursor there, as in
        // every text field; a history item goes only when there is nothing to edit.
        if (!m_model->searchText().isEmpty())
            return false;
        if (const std::optional<ClipItem> selected = m_model->selectedItem())
            m_model->deleteItem(*selected);
        return true;
    default:
        return false;
    }
}

bool HistoryPanelController::handleSpaceDown(const QKeyEvent &event)
{
    if (event.isAutoRepeat())
        return true;
    m_previewKeyDownAt = m_system.clock();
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
    const std::chrono::nanoseconds held = m_system.clock() - *std::exchange(m_previewKeyDownAt, {});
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
    const QPointer self(this);
    const std::optional<QString> text = co_await m_paste.readTextForField();
    if (self && text && isVisible() && !m_model->isPreviewing() && !m_model->isConfirmingClear())
        m_model->pasteIntoSearch(*text);
}
