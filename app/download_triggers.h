#pragma once
// The handlers that start downloads: the count-down batch, the timed random
// batch, the promotion button, and the button that empties the list.

void OnStartBatchClick();
void OnCountdownTick();
void OnTimedBatchClick();
void OnRandomTick();
void OnPromotionClick();
void OnClearListClick();
