// The shop window: one screen for every merchant and trainer. It lists the stock of one of the
// 140 shops (items for sale and trainings that raise a skill or spell of the shopper) at one of
// seven price levels. Opening it does not block the caller; it stays open in the main frame loop
// until the player closes it.
//
// Stock code of an entry: negative empty; else thing = code mod 1000 and count = code / 1000 + 1:
// things 0..699 are item types (a count of 27 or more never runs out, one below 25 is shown),
// 700..999 trainings of statistic thing - 700 (never sold out).
#pragma once

#include <cstdint>

#include "world/geometry.h"  // screen_rect

inline constexpr int kShopTitleBytes = 256;
inline constexpr int kShopDescriptionBytes = 512;

extern int16_t g_shop_char;  // the shopper, a party slot
extern int16_t g_shop_return_state;
extern int16_t g_shop_number;  // 0..139
extern char g_shop_title[kShopTitleBytes];
extern char g_shop_description[kShopDescriptionBytes];
extern char g_shop_message[kShopTitleBytes];  // the result of the last purchase

// Opens shop 0..139 at price level 0..6 (refused with a log line otherwise) for the active
// character; return_state is the UI state to restore at the close.
void begin_shop_mode(int16_t return_state, int16_t shop, int16_t price_level, const char* title,
                     const char* description);
// Refills every shop whose first eight entries (and entry 24) are all gone from its template, and
// sets the list's length for the open shop.
void refresh_shop_stock();
// The price of a stock code at the open shop's price level; -1 for an empty entry.
int32_t shop_entry_price(int16_t code);
// Drawing and clicks (window kind 33 in UI state 27): key 100 closes; -1 with a window point.
void draw_shop_window(screen_rect rect);
void click_shop_window(int16_t key, int16_t x, int16_t y);
