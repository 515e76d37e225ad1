/*
 * Gives names to the numbers that come back from the publisher's SDK and to the text keys
 * exchanged with it. The structs hold constants only and are never needed as objects; they just
 * group the names by service. No number occurs twice, even across the structs, so a single
 * dispatcher can tell all results apart by the code alone. A new code has to keep that property.
 */
#pragma once
// Result codes of the publisher's SDK and the argument keys of its requests.
#include <cstdint>

namespace game::TQSdk {

// Codes for starting up, signing in and out, and switching accounts. Apart from the last one they
// run from 100 to 118 without a gap.
struct UserWrapper {
  static constexpr std::int32_t ACTION_RET_INIT_SUCCESS = 100;
  static constexpr std::int32_t ACTION_RET_INIT_FAIL = 101;
  static constexpr std::int32_t ACTION_RET_LOGIN_SUCCESS = 102;
  static constexpr std::int32_t ACTION_RET_LOGIN_TIMEOUT = 103;
  static constexpr std::int32_t ACTION_RET_LOGIN_NO_NEED = 104;
  static constexpr std::int32_t ACTION_RET_LOGIN_FAIL = 105;
  static constexpr std::int32_t ACTION_RET_LOGIN_CANCEL = 106;
  // Sign-out has its own pair of codes, so its answer cannot be taken for that of a sign-in.
  static constexpr std::int32_t ACTION_RET_LOGOUT_SUCCESS = 107;
  static constexpr std::int32_t ACTION_RET_LOGOUT_FAIL = 108;
  static constexpr std::int32_t ACTION_RET_PLATFORM_ENTER = 109;
  static constexpr std::int32_t ACTION_RET_PLATFORM_BACK = 110;
  static constexpr std::int32_t ACTION_RET_PAUSE_PAGE = 111;
  static constexpr std::int32_t ACTION_RET_EXIT_PAGE = 112;
  static constexpr std::int32_t ACTION_RET_ANTIADDICTIONQUERY = 113;
  static constexpr std::int32_t ACTION_RET_REALNAMEREGISTER = 114;
  static constexpr std::int32_t ACTION_RET_ACCOUNTSWITCH_SUCCESS = 115;
  static constexpr std::int32_t ACTION_RET_ACCOUNTSWITCH_FAIL = 116;
  static constexpr std::int32_t ACTION_RET_APPLELOGIN_SUCCESS = 117;
  static constexpr std::int32_t ACTION_RET_APPLELOGIN_FAIL = 118;
  // Lies far outside this struct's 100 to 118 and close to the sharing codes 2111 to 2113, so a
  // test by number range would put it in the wrong group.
  static constexpr std::int32_t CODE_LOGIN_SUCCESS_WITHOUT_SERVICE = 2120;

  // These are C strings: comparing two of them with == compares addresses, so wrap one in a
  // std::string or std::string_view first. Case counts too, as "nickName" and "nickname" are
  // different keys.
  static constexpr const char* LOGIN_SUC_RS_THIRDPARTY = "thirdparty";
  static constexpr const char* LOGIN_SUC_RS_UID = "uid";
  static constexpr const char* LOGIN_SUC_RS_UNAME = "uname";
  static constexpr const char* LOGIN_SUC_RS_NICKNAME = "nickName";
  static constexpr const char* LOGIN_SUC_RS_SESSION = "session";
  static constexpr const char* LOGIN_SUC_RS_EXT = "ext";
};

// Payment results, followed by the keys of a payment request.
struct PaymentWrapper {
  static constexpr std::int32_t PAYRESULT_SUCCESS = 200;
  static constexpr std::int32_t PAYRESULT_FAIL = 201;
  // A cancelled purchase has its own number: code that tests only for 201 misses 202.
  static constexpr std::int32_t PAYRESULT_CANCEL = 202;
  static constexpr std::int32_t PAYRESULT_NETWORK_ERROR = 203;
  static constexpr std::int32_t PAYRESULT_PRODUCTIONINFOR_INCOMPLETE = 204;
  // Reports that the payment service has started, not that anything was bought; only 200 stands
  // for a successful purchase.
  static constexpr std::int32_t PAYRESULT_INIT_SUCCESS = 205;
  static constexpr std::int32_t PAYRESULT_INIT_FAIL = 206;
  static constexpr std::int32_t PAYRESULT_NOW_PAYING = 207;

  // The text on the right is what goes into a request, and it does not always follow the
  // constant's name: this one is plain "order_id", and ARG_THIRDPARTY_CALLBACK is
  // "platform_callback".
  static constexpr const char* ARG_CP_ORDER_ID = "order_id";
  static constexpr const char* ARG_PRODUCT_ID = "product_id";
  static constexpr const char* ARG_PRODUCT_NAME = "product_name";
  static constexpr const char* ARG_PRODUCT_PRICE = "product_price";
  static constexpr const char* ARG_PRODUCT_COUNT = "product_count";
  static constexpr const char* ARG_ROLE_ID = "role_id";
  static constexpr const char* ARG_ROLE_NAME = "role_name";
  static constexpr const char* ARG_ROLE_GRADE = "role_grade";
  static constexpr const char* ARG_ROLE_BALANCE = "role_balance";
  static constexpr const char* ARG_SERVER_ID = "server_id";
  static constexpr const char* ARG_EXT = "ext";
  static constexpr const char* ARG_NOTIFY_URL = "notify_url";
  static constexpr const char* ARG_TRADE_CODE = "trade_code";
  static constexpr const char* ARG_CLIENT_CALLBACK = "client_callback";
  static constexpr const char* ARG_THIRDPARTY_CALLBACK = "platform_callback";
  static constexpr const char* ARG_PLATFORM_NOTIFY_URL = "platform_notify_url";
};

// Advert results for three kinds of advert, whose number blocks lie side by side.
struct AdWrapper {
  static constexpr std::int32_t AD_INTERSTITIAL_REQUEST_SUCCESS = 12300;
  static constexpr std::int32_t AD_INTERSTITIAL_REQUEST_FAIL = 12301;
  static constexpr std::int32_t AD_INTERSTITIAL_CLOSE = 12302;
  static constexpr std::int32_t AD_INTERSTITIAL_DISPLAYED = 12303;
  static constexpr std::int32_t AD_INTERSTITIAL_CLICKED = 12304;
  static constexpr std::int32_t AD_INTERSTITIAL_READY = 12305;
  static constexpr std::int32_t AD_INTERSTITIAL_UNREADY = 12306;
  // Stands apart from the other interstitial codes, 12300 to 12306. A range test up to 12306 would
  // miss it, and one up to 12328 would take in the rewarded and banner codes as well, so compare
  // codes one by one.
  static constexpr std::int32_t AD_INTERSTITIAL_GETREWARD = 12328;

  static constexpr std::int32_t AD_REWARD_REQUEST_SUCCESS = 12307;
  static constexpr std::int32_t AD_REWARD_REQUEST_ERROR = 12308;
  static constexpr std::int32_t AD_REWARD_DISPLAYED = 12309;
  static constexpr std::int32_t AD_REWARD_CLOSED = 12310;
  static constexpr std::int32_t AD_REWARD_CLICKED = 12311;
  // Earning the reward and closing the advert (12310) are separate results, so a close alone is no
  // proof that the reward was earned.
  static constexpr std::int32_t AD_REWARD_GETREWARD = 12312;
  static constexpr std::int32_t AD_REWARD_READY = 12313;
  static constexpr std::int32_t AD_REWARD_UNREADY = 12314;

  static constexpr std::int32_t AD_BANNER_REQUEST_SUCCESS = 12320;
  static constexpr std::int32_t AD_BANNER_REQUEST_ERROR = 12321;
  static constexpr std::int32_t AD_BANNER_DISPLAYED = 12322;
  static constexpr std::int32_t AD_BANNER_CLOSED = 12323;
  static constexpr std::int32_t AD_BANNER_CLICKED = 12324;
  // The banner codes skip 12325, so they cannot be computed by counting up from the first.
  static constexpr std::int32_t AD_BANNER_READY = 12326;
  static constexpr std::int32_t AD_BANNER_UNREADY = 12327;
};

// Friend list and sharing results; sharing tells a cancel (2113) from a failure (2112).
struct FacebookWrapper {
  static constexpr std::int32_t FB_GET_FRIENDLIST_SUCCESS = 2001;
  static constexpr std::int32_t FB_GET_FRIENDLIST_FAILED = 2002;
  static constexpr std::int32_t FB_SHARE_SUCCESS = 2111;
  static constexpr std::int32_t FB_SHARE_FAILED = 2112;
  static constexpr std::int32_t FB_SHARE_CANCEL = 2113;
};

// Google sign-in and data loading, each with a success code followed directly by its failure code.
struct GoogleServiceWrapper {
  static constexpr std::int32_t GP_LOGIN_SUCCESS = 12400;
  static constexpr std::int32_t GP_LOGIN_FAIL = 12401;
  static constexpr std::int32_t GP_SERVICE_LOAD_DATA_SUCCESS = 12402;
  static constexpr std::int32_t GP_SERVICE_LOAD_DATA_FAIL = 12403;
};

}  // namespace game::TQSdk
