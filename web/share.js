'use strict';
// The phone's share sheet for the game's texts (a position's FEN, a game's PGN), opened within the
// gesture of the tap that asked. The answer goes back to the game: 1 shared, 0 closed by the
// player, -1 failed (the game then copies the text instead).
(function () {
  Module.chessShare = (title, text, token) => {
    const answer = (how) => Module._chess_shared && Module._chess_shared(token, how);
    if (!navigator.share) return answer(-1);
    let asked;
    try {
      asked = navigator.share({ title, text });
    } catch (e) {
      asked = Promise.reject(e);
    }
    asked.then(() => answer(1), (e) => {
      if (e && e.name === 'AbortError') return answer(0);
      console.warn('page: the text could not be shared: ' + e);
      answer(-1);
    });
  };
})();
