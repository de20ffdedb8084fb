import QtQuick
import QtWebEngine
import Stitchwork.Shell

// The help page's web view; every navigation, the first load included, asks
// the view model whether it may stay here.
WebEngineView {
    id: view
    objectName: "helpWebView"
    property HelpButtonDialogViewModel vm: null
    url: view.vm ? view.vm.WebViewSource : ""
    onNavigationRequested: (request) => {
        if (!view.vm || !view.vm.OnWebNavigating(request.url.toString()))
            request.action = WebEngineNavigationRequest.IgnoreRequest;
    }
    // Links that ask for a new window go the same way, never to a new view.
    onNewWindowRequested: (request) => { if (view.vm) view.vm.OnWebNavigating(request.requestedUrl.toString()) }
}
