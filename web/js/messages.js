// The window's message boxes, shown in the page one after another.
/* global $ */
/* exported showMessages, showNextMessage */

const messageQueue = [];
let afterMessages = null;

function showMessages(messages, then) {
  messageQueue.push(...messages);
  afterMessages = then || null;
  if ($('#message').hidden) showNextMessage();
  else if (!messageQueue.length && then) then();
}

function showNextMessage() {
  const box = $('#message');
  const next = messageQueue.shift();
  if (!next) {
    box.hidden = true;
    const then = afterMessages;
    afterMessages = null;
    if (then) then();
    return;
  }
  box.className = 'message ' + next.kind;
  box.dataset.kind = next.kind;
  $('#messageText').textContent = next.text;
  box.hidden = false;
  $('#messageOk').focus();
}
