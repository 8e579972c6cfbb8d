'use strict';
// Real page inputs over the game's text fields: a phone raises its on-screen keyboard only for an
// input the player touched, so the game lays one over each field it shows (window pixels from
// the bottom left) and hears what is typed, the focus and Enter.
(function () {
  const canvas = document.getElementById('canvas');
  const boxes = new Map();
  const CHANGED = 0, FOCUSED = 1, BLURRED = 2, SUBMITTED = 3;
  const style = document.createElement('style');
  style.textContent = '.chess-text-box { position: fixed; z-index: 2; box-sizing: border-box; margin: 0;' +
    ' padding: 4px 8px; border: 2px solid #f0d9a0; border-radius: 6px; background: #1f2230; color: #fff;' +
    ' font-family: sans-serif; resize: none; outline: none; user-select: text; -webkit-user-select: text;' +
    ' touch-action: auto; }';
  document.head.appendChild(style);

  const send = (id, event, text) => {
    if (Module._chess_text_box) Module.ccall('chess_text_box', null, ['number', 'number', 'string'], [id, event, text]);
  };
  function make(id, multiLine) {
    const box = document.createElement(multiLine ? 'textarea' : 'input');
    box.className = 'chess-text-box';
    box.dataset.field = String(id);
    if (!multiLine) box.type = 'text';
    box.autocomplete = 'off';
    box.spellcheck = false;
    box.setAttribute('autocapitalize', 'off');
    box.setAttribute('autocorrect', 'off');
    // SDL hears the keys on the window and keeps some (Backspace, the arrows) from the page: the
    // input's own keys end here.
    for (const type of ['keydown', 'keypress', 'keyup']) {
      box.addEventListener(type, (e) => {
        e.stopPropagation();
        if (type !== 'keydown') return;
        if (e.key === 'Enter' && !multiLine) {
          e.preventDefault();
          send(id, SUBMITTED, box.value);
        } else if (e.key === 'Escape') {
          box.blur();
        }
      });
    }
    box.addEventListener('input', () => send(id, CHANGED, box.value));
    box.addEventListener('focus', () => send(id, FOCUSED, box.value));
    box.addEventListener('blur', () => send(id, BLURRED, box.value));
    document.body.appendChild(box);
    return box;
  }
  // The Paste button: the browser's clipboard, which may ask the player first.
  Module.chessPaste = (token) => {
    const answer = (text) => Module.ccall('chess_pasted', null, ['number', 'number', 'string'],
      [token, text === null ? 0 : 1, text === null ? '' : text]);
    if (!navigator.clipboard || !navigator.clipboard.readText) return answer(null);
    navigator.clipboard.readText().then(answer, (e) => {
      console.warn('page: the clipboard gave no text: ' + e);
      answer(null);
    });
  };
  Module.chessTextBox = {
    place(id, x, y, w, h, outW, outH, font, multiLine, text, placeholder) {
      let box = boxes.get(id);
      if (box && (box.tagName === 'TEXTAREA') !== !!multiLine) {
        box.remove();
        box = null;
      }
      if (!box) {
        box = make(id, !!multiLine);
        boxes.set(id, box);
      }
      const r = canvas.getBoundingClientRect();
      const sx = r.width / outW, sy = r.height / outH;
      box.style.left = r.left + x * sx + 'px';
      box.style.top = r.top + (outH - y - h) * sy + 'px';
      box.style.width = w * sx + 'px';
      box.style.height = h * sy + 'px';
      box.style.fontSize = font * sy + 'px';
      if (box.value !== text) box.value = text;
      box.placeholder = placeholder;
    },
    remove(id) {
      const box = boxes.get(id);
      if (!box) return;
      boxes.delete(id);
      box.remove();
    },
  };
})();
