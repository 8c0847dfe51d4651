/*
 * Plain records that are serialized through their KOVAR_FIELDS lists. AtKey sets the key of the
 * field after it and the following fields count on from there, so reordering a list changes the
 * format shared with the backend. Nullable members may be absent and need a check before use.
 */
#pragma once

// The backend contract: accounts, payments, promo codes and opaque calls.

#include "metaclient/contract/nullable.h"

namespace kovar::S {

struct SetFacebookIdRequest {
    /// The games-service account.
    NullableString FacebookId;
    /// Takes the account from the profile that it belongs to.
    bool Forced = false;

    KOVAR_FIELDS(AtKey<1>, FacebookId, Forced)
};

struct SetFacebookIdResponse {
    // False by default, so a response that was never filled in reads as a failure.
    bool Success = false;
    /// Without success: the profile that the account already belongs to.
    NullableBytes NewPlayerId;

    KOVAR_FIELDS(AtKey<1>, Success, NewPlayerId)
};

struct GetProfileByFacebookIdRequest {
    NullableString FacebookId;
    NullableBytes PlayerId;

    // FacebookId has key 2 and PlayerId key 6; closing the gap would move PlayerId.
    KOVAR_FIELDS(AtKey<2>, FacebookId, AtKey<6>, PlayerId)
};

// The values follow from the position, 0 to 2, so a new code belongs at the end.
enum class GetProfileByFacebookIdCode { OK, FACEBOOK_ID_NOT_FOUND, USER_PROGRESS_NOT_FOUND };

struct GetProfileByFacebookIdResponse {
    NullableString FacebookId;
    /// A UserProfile.
    NullableBytes Profile;
    GetProfileByFacebookIdCode ResultCode{};

    KOVAR_FIELDS(AtKey<1>, FacebookId, Profile, ResultCode)
};

struct GetRandomUserIds {
    NullableList<std::string> IgnoreFacebookIds;
    NullableList<Bytes> IgnorePlayerIds;

    KOVAR_FIELDS(AtKey<1>, IgnoreFacebookIds, IgnorePlayerIds)
};

struct GetRandomUserIdsResponse {
    NullableList<int> UserIds;

    KOVAR_FIELDS(AtKey<1>, UserIds)
};

struct ResetRequest {
    KOVAR_FIELDS()
};

struct DeleteUserRequest {
    KOVAR_FIELDS()
};

struct ValidateSessionRequest {
    KOVAR_FIELDS()
};

struct ReplaceStateRequest {
    NullableBytes State;

    KOVAR_FIELDS(AtKey<1>, State)
};

struct RegisterPayment {
    NullableString userName;
    float paymentAmountOut = 0;
    float paymentAmountLocal = 0;
    NullableString paymentCurrency;

    KOVAR_FIELDS(AtKey<2>, userName, paymentAmountOut, paymentAmountLocal, paymentCurrency)
};

struct SendFeedback {
    NullableString email;
    NullableString caption;
    NullableString description;

    KOVAR_FIELDS(AtKey<1>, email, caption, description)
};

struct UsePromo {
    NullableString Promo;

    KOVAR_FIELDS(AtKey<1>, Promo)
};

// Counts from 1, which makes ALREADY 2, ACTIVATED 3 and NO_PROMO 4.
enum class PromoCodeResponseCode { LIMIT_MAX = 1, ALREADY, ACTIVATED, NO_PROMO };

struct UsePromoResponse {
    // Starts as 0, which is none of the enumerators, so an unset code differs from each real one.
    PromoCodeResponseCode PromoResponseCode{};
    NullableString Function;
    NullableString Parameter;
    NullableString PromoCode;

    KOVAR_FIELDS(AtKey<1>, PromoResponseCode, Function, Parameter, PromoCode)
};

struct TypedApiCall {
    int Type = 0;
    NullableBytes Data;

    KOVAR_FIELDS(Type, Data)
};

// The request is nested as bytes, so this record keeps its shape whatever module it addresses.
struct ExtensionModuleRequest {
    NullableString ModuleType;
    NullableBytes Request;

    KOVAR_FIELDS(ModuleType, Request)
};

} // namespace kovar::S
