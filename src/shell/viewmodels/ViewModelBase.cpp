#include "shell/viewmodels/ViewModelBase.h"

namespace shell {

ViewModelBase::ViewModelBase(std::shared_ptr<IAnalytics> analytics, QObject* parent)
    : BindableBase(parent), m_analytics(std::move(analytics)) {}

QString ViewModelBase::SimpleClassName(const QObject& object) {
    const QString name = QString::fromLatin1(object.metaObject()->className());
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

QString ViewModelBase::ScreenName() const { return SimpleClassName(*this); }

void ViewModelBase::Initialize(const NavigationParameters&) {
    m_analytics->TrackScreenView(metaObject(), ScreenName());
}

} // namespace shell
