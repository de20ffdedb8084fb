import QtQuick
import QtWebEngine
import Stitchwork.Shell

// The engine behind PageWebView; every navigation, the first load included,
// asks whether it may stay on the page's address.
WebEngineView {
    id: view
    objectName: "pageWebView"
    property string address
    url: view.address
    // Before and without a page, the page below shows through.
    backgroundColor: "transparent"
    onNavigationRequested: (request) => {
        if (!LayoutServices.followWebNavigation(request.url.toString(), view.address))
            request.action = WebEngineNavigationRequest.IgnoreRequest;
    }
    // Links that ask for a new window go the same way, never to a new view.
    onNewWindowRequested: (request) => { LayoutServices.followWebNavigation(request.requestedUrl.toString(), view.address) }
}
