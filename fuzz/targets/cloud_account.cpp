// The account service's replies: login, errors, the user record, update checks.
#include "FuzzTarget.h"

#include "cloud/account/AccountRecords.h"

STITCHWORK_FUZZ_TARGET(cloud_account) {
    const QByteArray body(reinterpret_cast<const char*>(input.data()), qsizetype(input.size()));
    cloud::LoginResponse::Parse(body);
    cloud::ResponseErrors::Parse(body);
    cloud::User::Parse(body);
    cloud::UpdateCheckResponse::Parse(body);
}
