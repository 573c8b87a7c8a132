#!/bin/sh
# A new player's first contract in the real window under Xvfb: the script
# follows the production manager's arrows from the welcome to the first coin
# collected; the screenshots must show each arrow on its button, the button
# uncovered, and no other arrow; the save file must hold the finished contract
# and its income.
#   run_tutorial.sh GAME SHOTCHECK SAVETOOL WORKDIR
set -eu
game=$1 check=$2 savetool=$3 work=$4
here=$(cd "$(dirname "$0")" && pwd)

. "$here/common.sh"
fresh_workdir "$work"
play_script "$here/tutorial.txt"

accent="245 158 41" # the arrows (and the accept button)
blue="51 115 179"   # the navigation buttons and the hire button

# The navigation buttons by index, left to right, and the arrow boxes above them.
navX() { echo $((43 + 125 + $1 * 264)); }
arrowBox() { x=$(navX "$1"); echo "$((x - 48)) 141 $((x + 48)) 251"; }
buttonBox() { x=$(navX "$1"); echo "$((x - 110)) 20 $((x + 110)) 140"; }

# shot, the index of the one navigation arrow that shows (or -1)
onlyNavArrow() {
  shot=$1 want=$2
  for i in 0 1 2 3 4 5; do
    if [ "$i" -eq "$want" ]; then
      # shellcheck disable=SC2046
      expect "$shot: the arrow points at navigation button $i" "$check" colour "$shot" $accent $(arrowBox "$i") 15
      # shellcheck disable=SC2046
      expect "$shot: navigation button $i is not covered" "$check" colour "$shot" $blue $(buttonBox "$i") 60
    else
      # shellcheck disable=SC2046
      expect "$shot: no arrow at navigation button $i" "$check" colour "$shot" $accent $(arrowBox "$i") 0 1
    fi
  done
}

for shot in welcome notice1 board build store running finished collected; do
  expect "$shot.png shows a picture" "$check" busy "$shot.png"
done
onlyNavArrow welcome.png -1
onlyNavArrow notice1.png -1
onlyNavArrow arrow_board.png 0
expect "the first offer shows its own arrow, on its top edge" "$check" colour board.png $accent 332 766 428 876 15
onlyNavArrow arrow_build.png 2
onlyNavArrow arrow_build_back.png 2
onlyNavArrow arrow_workers.png 3
expect "the hire arrow sits on the hire button" "$check" colour arrow_hire.png $accent 912 366 1008 476 15
expect "the hire button is not covered" "$check" colour arrow_hire.png $blue 740 270 1180 360 60
onlyNavArrow arrow_store.png 4
# The lot buttons beneath the slider light up the size it was dragged to.
expect "the slider dragged to its end chose lots of 10000" "$check" colour lot_dragged.png $accent 1300 176 1520 252 60
expect "and lots of 100 are no longer chosen" "$check" colour lot_dragged.png $accent 400 176 620 252 0 1
expect "dragged back, it chose lots of 1000" "$check" colour store.png $accent 1000 176 1220 252 60
onlyNavArrow arrow_board_again.png 0
expect "the accept arrow sits on the accept button" "$check" colour arrow_accept.png $accent 912 290 1008 396 15
expect "the accept button is not covered" "$check" colour arrow_accept.png $accent 750 190 1170 280 60
onlyNavArrow arrow_running.png 1
onlyNavArrow coin_arrow.png -1 # (the notice, read by then, has an orange button of its own)
# The first machine's card spans 410 to 640 from 632 up to 768; its coin
# bobs at the card's left edge, inside the card, the arrow on the card's top
# edge above it.
expect "the arrow points at the first coin" "$check" colour coin_arrow.png $accent 420 770 468 830 15
expect "the coin shows on its card" "$check" colour coin_arrow.png $accent 420 636 468 740 15
expect "no coin above the card" "$check" colour collected.png $accent 420 770 468 830 0 1
# The notice stood low, clear of the coins of the top row.
expect "the notice is gone once the coin is collected" "$check" differ finished.png collected.png 760 180 1880 620 30

expect "the save file exists" test -s data/player.acc
"$savetool" dump data/player.acc > save.txt
value() { sed -n "s/^$1 = //p" save.txt; }
expect "the first contract is finished" grep -qx 'finishedContracts = 1' save.txt
expect "the introduction knows it" grep -qx '_FirstContractFinished = true' save.txt
expect "no contract runs any more" grep -qx 'activeContracts = 0' save.txt
expect "the coin is collected" grep -qx '_MoneyToCollect = 0' save.txt
# 15000 at the start, less three machines (2000 + 2500 + 3000), three workers
# (3 x 200) and the materials (1200 + 800 + 600 + 2 x 200), plus the income.
income=$(value _CurrentSelectedContract.einkommen)
money=$(value currentMoneyAmount)
echo "income $income, money $money"
expect "the money rose by the contract's income" test "$money" -eq $((3900 + ${income%%.*}))
expect "the experience is the contract's" test "$(value currentExperience)" -eq "$(value _CurrentSelectedContract.erfahrung)"
expect "the notice chain stayed at its first run" grep -qx '_CurrentNotifyIndex = 1' save.txt
exit $fail
