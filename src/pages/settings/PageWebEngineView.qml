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
    // A page that sets no colours of its own is drawn as a browser draws
    // it, black on white, in either theme; without an address the page
    // below shows through.
    backgroundColor: view.address.length > 0 ? "white" : "transparent"
    onNavigationRequested: (request) => {
        if (!LayoutServices.followWebNavigation(request.url.toString(), view.address))
            request.action = WebEngineNavigationRequest.IgnoreRequest;
    }
    // Links that ask for a new window go the same way, never to a new view.
    onNewWindowRequested: (request) => { LayoutServices.followWebNavigation(request.requestedUrl.toString(), view.address) }
}
