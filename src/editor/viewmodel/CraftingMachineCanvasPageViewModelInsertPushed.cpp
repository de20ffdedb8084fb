// Designs pushed by the cloud while the editor is shown: they arrive on the
// message channel's thread, queue on the UI thread and are asked about one at
// a time, so none is dropped without a question.
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

#include "document/CraftingDocument.h"
#include "document/ICraftingDocument.h"
#include "shell/II18n.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/localisation/II18nExtensions.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QDebug>

#include <sstream>

namespace editor {

using VM = CraftingMachineCanvasPageViewModel;
using shell::LanguageKeys;
namespace Ext = shell::II18nExtensions;

namespace {

// Literals inside coroutines trip GCC 12: they live out here.
const QString FailedHint = QStringLiteral("Failed to open file {0}");
// The file name and, when known, the sender in parentheses.
const QString NamedBySender = QStringLiteral("%1 (%2)");

} // namespace

QCoro::Task<> VM::MsgLarkspurDesignHandler(QByteArray data, cloud::LarkspurDataType type, QString filename,
                                           QString sender) {
    HandleLarkspurDesign(std::move(data), type, std::move(filename), std::move(sender));
    co_return;
}

void VM::HandleLarkspurDesign(QByteArray data, cloud::LarkspurDataType type, QString filename, QString sender) {
    // Any thread: only the queued call touches this view model; it is dropped
    // with the view model.
    QMetaObject::invokeMethod(
        this,
        [this, design = PushedDesign{std::move(data), type, std::move(filename), std::move(sender)}] {
            m_pushedDesignQueue.push_back(design);
            if (!m_askingPushed)
                shell::FireAndForgetSafeAsync(AskAboutPushedDesigns());
        },
        Qt::QueuedConnection);
}

QCoro::Task<> VM::AskAboutPushedDesigns() {
    const QPointer<VM> self(this);
    m_askingPushed = true;
    while (self && !m_pushedDesignQueue.empty()) {
        PushedDesign design = std::move(m_pushedDesignQueue.front());
        m_pushedDesignQueue.pop_front();
        try {
            auto stream = std::make_shared<std::istringstream>(design.data.toStdString(), std::ios::binary);
            design.data.clear();
            const QString named =
                design.sender.isEmpty() ? design.filename : NamedBySender.arg(design.filename, design.sender);
            if (!m_services.i18n || !m_services.dialogs)
                break;
            QCoro::Task<bool> asking = ShowLarkspurFileAcceptMessage(m_services.i18n, m_services.dialogs, named);
            const bool accepted = co_await std::move(asking);
            if (!self)
                co_return;
            if (!accepted)
                continue;
            QCoro::Task<> inserting = InsertKYXFileFromStream(stream, design.filename, design.type);
            co_await std::move(inserting);
        } catch (const std::exception& error) {
            qWarning() << "A pushed design could not be inserted:" << error.what();
        }
    }
    if (self)
        m_askingPushed = false;
}

QCoro::Task<bool> VM::ShowLarkspurFileAcceptMessage(std::shared_ptr<shell::II18n> i18n,
                                                    std::shared_ptr<shell::IPageDialogService> dialog,
                                                    QString filename) {
    // Not behind the application's click guard: a click elsewhere must not
    // drop a design unasked.
    QCoro::Task<bool> asking = cloud::LarkspurFileOpener::AskToAcceptFile(std::move(i18n), std::move(dialog),
                                                                          std::move(filename));
    const bool yes = co_await std::move(asking);
    co_return yes;
}

QCoro::Task<> VM::InsertKYXFileFromStream(std::shared_ptr<std::istream> stream, QString filename,
                                          cloud::LarkspurDataType) {
    bool failed = false;
    try {
        document::CraftingDocument opened;
        opened.OpenKYX(*stream);
        HandleInsertKYX(*m_document, opened);
    } catch (const std::exception& error) {
        qInfo() << "A pushed design could not be opened:" << error.what();
        failed = true;
    }
    if (!failed) {
        FinishInsertion();
        co_return;
    }
    if (m_services.i18n && m_services.dialogs) {
        QCoro::Task<> showing = ShowLarkspurOpenFailed(m_services.i18n, m_services.dialogs, filename);
        co_await std::move(showing);
    }
}

QCoro::Task<> VM::ShowLarkspurOpenFailed(std::shared_ptr<shell::II18n> i18n,
                                         std::shared_ptr<shell::IPageDialogService> dialog, QString filename) {
    const QString message =
        Ext::GetStringFormat(*i18n, LanguageKeys::crafting_larkspur_recv_failed_with_file, FailedHint, {filename});
    QCoro::Task<> showing = dialog->DisplayAlertAsync(QString(), message, Ext::GetString2(*i18n, LanguageKeys::ok_button));
    co_await std::move(showing);
}

} // namespace editor
