/*
 * Keeps the coin total between 0 and the largest int; Add and Spend both start from Get, so they
 * work on the clamped value.
 */
#include "core/coin_total.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/pref_keys.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"

namespace sudsy {

int CoinTotal::Get() {
    return std::max(0, Prefs::GetInt(PrefKeys::kTotalCoins, 0));
}

int CoinTotal::Add(int amount) {
    const int total = Get();
    // The total is at least 0, so this cannot overflow. With room for 10, adding 25 stores 10
    // more.
    const int room = std::numeric_limits<int>::max() - total;
    Prefs::SetInt(PrefKeys::kTotalCoins, total + std::clamp(amount, 0, room));
    return Get();
}

bool CoinTotal::Spend(int price, const std::function<void()>& purchase) {
    if (price < 0) {
        Log::Error("CoinTotal: a price of " + std::to_string(price) + " coins is refused");
        return false;
    }
    const int total = Get();
    if (total < price) {
        return false;
    }
    return Prefs::Batch([&] {
        Prefs::SetInt(PrefKeys::kTotalCoins, total - price);
        purchase();
    });
}

} // namespace sudsy
