'use strict';
// The game for screen readers and the keyboard: plain HTML beside the canvas, kept in step by the
// game (Module.chessAccess with the screen's description, Module.chessSay with what to announce)
// and acting through it (chess_access_*). Nothing here runs until the game's screen changes.
(function () {
  const style = document.createElement('style');
  // Out of sight and out of the touches' way, yet in the accessibility tree.
  // A sighted player on the keyboard sees it while it has the focus: a panel at the bottom.
  style.textContent = '.chess-access{position:fixed;left:0;top:0;width:1px;height:1px;overflow:hidden;' +
    'clip:rect(0 0 0 0);clip-path:inset(50%);white-space:nowrap}' +
    '.chess-access:focus-within{clip:auto;clip-path:none;top:auto;bottom:0;width:100%;height:auto;' +
    'max-height:40vh;overflow:auto;white-space:normal;box-sizing:border-box;padding:8px;' +
    'font:16px sans-serif;color:#fff;background:rgba(0,0,0,.88)}' +
    '.chess-access h1{font-size:18px;margin:0 0 6px}#chess-access-help{display:none}' +
    '.chess-access button{font:inherit;margin:2px;min-width:44px;min-height:36px}' +
    '.chess-access :focus{outline:3px solid #ffd21a;outline-offset:1px}' +
    '.chess-access [role=grid]{display:inline-block}.chess-access [role=row]{display:flex}' +
    '.chess-access [role=gridcell] button{width:30px;height:30px;min-width:0;min-height:0;margin:1px;overflow:hidden;' +
    'font-size:0}.chess-access [role=gridcell] button::after{content:attr(data-piece);font-size:18px}';
  document.head.appendChild(style);

  const layer = document.createElement('div');
  layer.className = 'chess-access';
  const heading = document.createElement('h1');
  heading.tabIndex = -1;
  const controls = document.createElement('div');
  const board = document.createElement('section');
  const grid = document.createElement('div');
  grid.setAttribute('role', 'grid');
  const help = document.createElement('p');
  help.id = 'chess-access-help';
  grid.setAttribute('aria-describedby', help.id);
  const moveLabel = document.createElement('label');
  const moveBox = document.createElement('input');
  moveBox.type = 'text';
  moveBox.id = 'chess-access-move';
  moveBox.autocomplete = 'off';
  moveBox.spellcheck = false;
  moveLabel.htmlFor = moveBox.id;
  const live = document.createElement('div');
  live.setAttribute('role', 'log');
  live.setAttribute('aria-live', 'polite');
  board.append(grid, help, moveLabel, moveBox);
  board.hidden = true;
  layer.append(heading, controls, board, live);
  document.body.appendChild(layer);

  const squares = [];
  for (let r = 0; r < 8; ++r) {
    const row = document.createElement('div');
    row.setAttribute('role', 'row');
    for (let c = 0; c < 8; ++c) {
      const cell = document.createElement('div');
      cell.setAttribute('role', 'gridcell');
      const button = document.createElement('button');
      button.tabIndex = squares.length === 0 ? 0 : -1;
      button.dataset.at = String(squares.length);
      cell.appendChild(button);
      row.appendChild(cell);
      squares.push(button);
    }
    grid.appendChild(row);
  }

  const call = (name, types, args) => {
    if (Module.calledRun) Module.ccall(name, null, types, args);
  };
  let used = false;         // the player has acted through this layer: focus may follow windows
  let opener = null;        // the control that opened the window on screen: [name, nth]
  const windows = [];       // the windows open, each with the title under it and its opener

  // Buttons in reading order; a row of choices in a group named by its label, the chosen one
  // pressed.
  function controlButtons(list) {
    const focused = document.activeElement && controls.contains(document.activeElement)
      ? [document.activeElement.textContent, document.activeElement.dataset.nth] : null;
    const seen = {};
    const items = [];
    let group = null;
    for (const [name, label, chosen] of list) {
      const button = document.createElement('button');
      button.textContent = name;
      button.dataset.nth = String(seen[name] = (seen[name] ?? -1) + 1);
      if (chosen >= 0) button.setAttribute('aria-pressed', chosen ? 'true' : 'false');
      button.onclick = () => {
        used = true;
        opener = [name, button.dataset.nth];
        call('chess_access_click', ['string', 'number'], [name, Number(button.dataset.nth)]);
      };
      if (label && (!group || group.getAttribute('aria-label') !== label)) {
        group = document.createElement('div');
        group.setAttribute('role', 'group');
        group.setAttribute('aria-label', label);
        items.push(group);
      } else if (!label) {
        group = null;
      }
      (group || { append: (b) => items.push(b) }).append(button);
    }
    controls.replaceChildren(...items);
    if (focused) focusControl(focused);
  }
  function focusControl([name, nth]) {
    const buttons = [...controls.querySelectorAll('button')];
    const same = buttons.find((b) => b.textContent === name && b.dataset.nth === nth);
    if (same || buttons[0]) (same || buttons[0]).focus();
  }

  // A new window takes the focus to its title; closing it gives the focus back to its opener.
  // Each entry: the title under the window, and the control that opened the window.
  function followWindows(title) {
    const under = heading.textContent;
    if (title === under) return;
    heading.textContent = title;
    const back = windows.findIndex((w) => w.under === title);
    if (back >= 0) {
      const [w] = windows.splice(back);
      if (used && w.opener) return focusControl(w.opener);
    } else {
      windows.push({ under, opener });
      opener = null;
    }
    if (used) heading.focus();
  }

  function showBoard(b) {
    board.hidden = !b;
    if (!b) return;
    grid.setAttribute('aria-label', b.l);
    help.textContent = b.k;
    moveLabel.textContent = b.m;
    b.s.forEach(([code, name, piece], i) => {
      const button = squares[i];
      button.textContent = name;
      // The name as it stands: the piece's letter drawn after it is for the eye only.
      button.setAttribute('aria-label', name);
      button.dataset.square = code;
      button.dataset.piece = piece;
    });
  }

  Module.chessAccess = (json) => {
    const d = JSON.parse(json);
    const focusedSquare = squares.includes(document.activeElement) ? document.activeElement.dataset.square : null;
    controlButtons(d.c);
    showBoard(d.b);
    followWindows(d.h);
    if (focusedSquare && d.b) {
      const same = squares.find((s) => s.dataset.square === focusedSquare);
      if (same && same !== document.activeElement) moveTo(same);
    }
  };
  // Each announcement once, as a line of its own (the last few kept).
  Module.chessSay = (text) => {
    const line = document.createElement('p');
    line.textContent = text;
    live.appendChild(line);
    while (live.childElementCount > 5) live.firstChild.remove();
  };

  function moveTo(button) {
    for (const s of squares) s.tabIndex = s === button ? 0 : -1;
    button.focus();
  }
  grid.addEventListener('click', (e) => {
    const button = e.target.closest('button');
    if (!button) return;
    used = true;
    moveTo(button);
    call('chess_access_square', ['string'], [button.dataset.square]);
  });
  grid.addEventListener('keydown', (e) => {
    const button = e.target.closest('button');
    if (!button || e.ctrlKey || e.metaKey || e.altKey) return;
    const at = Number(button.dataset.at);
    const steps = { ArrowUp: -8, ArrowDown: 8, ArrowLeft: -1, ArrowRight: 1 };
    const key = e.key.toLowerCase();
    if (e.key in steps) {
      const to = at + steps[e.key];
      const sameRow = Math.abs(steps[e.key]) !== 1 || Math.floor(to / 8) === Math.floor(at / 8);
      if (to >= 0 && to < 64 && sameRow) moveTo(squares[to]);
    } else if ('kqrbnp'.includes(key) && key.length === 1) {
      for (let i = 1; i <= 64; ++i) {
        const s = squares[(at + i) % 64];
        if (s.dataset.piece && s.dataset.piece.toLowerCase() === key) { moveTo(s); break; }
      }
    } else if ('lcm'.includes(key) && key.length === 1) {
      // The last move, the clocks, the material.
      call('chess_access_read', ['number'], [key.charCodeAt(0)]);
    } else {
      return;
    }
    e.preventDefault();
  });
  moveBox.addEventListener('keydown', (e) => {
    if (e.key !== 'Enter') return;
    e.preventDefault();
    used = true;
    const text = moveBox.value.trim();
    moveBox.value = '';
    if (text) call('chess_access_move', ['string'], [text]);
  });
  // Escape is the game's back key here too (closes a window, leaves a screen).
  layer.addEventListener('keydown', (e) => {
    if (e.key !== 'Escape' || !Module._chess_back) return;
    used = true;
    Module._chess_back();
  });
  // The game was there first when this script came late: ask for the whole description.
  const ask = () => call('chess_access_resend', [], []);
  if (Module.calledRun) ask();
  else (Module.postRun = Module.postRun || []).push(ask);
})();
