// The pages' small script: the grocery ticks kept in this browser, the
// keep-screen-on switch, and the page brought up to date when the book is
// saved elsewhere (a conditional request with the page's version every
// second; 304 until the version changes). Every page works without it.
'use strict';

const PollMs = 1000;

function bindGrocery(root) {
  const list = root.querySelector('ul.grocery[data-list]');
  if (!list) return;
  const key = 'calvorna:' + list.dataset.list;
  let ticked = [];
  try { ticked = JSON.parse(localStorage.getItem(key) || '[]'); } catch (e) { ticked = []; }
  for (const box of list.querySelectorAll('input[type=checkbox][data-item]')) {
    box.checked = ticked.includes(box.dataset.item);
    box.addEventListener('change', () => {
      const now = [...list.querySelectorAll('input[data-item]')].filter(b => b.checked).map(b => b.dataset.item);
      try { localStorage.setItem(key, JSON.stringify(now)); } catch (e) { /* storage full or off: ticks last this visit */ }
    });
  }
}

let wakeLock = null;

function bindWakeLock(root) {
  const label = root.querySelector('#wake');
  const box = root.querySelector('#wake-switch');
  if (!label || !box || !('wakeLock' in navigator)) return;
  label.hidden = false;
  box.checked = wakeLock !== null;
  box.addEventListener('change', async () => {
    if (box.checked) {
      try { wakeLock = await navigator.wakeLock.request('screen'); } catch (e) { box.checked = false; wakeLock = null; }
    } else if (wakeLock) {
      await wakeLock.release();
      wakeLock = null;
    }
  });
}

// The browser lets go of a wake lock when the page is hidden; take it again.
document.addEventListener('visibilitychange', async () => {
  const box = document.querySelector('#wake-switch');
  if (document.visibilityState === 'visible' && box && box.checked) {
    try { wakeLock = await navigator.wakeLock.request('screen'); } catch (e) { box.checked = false; }
  }
});

function versionOf(doc) {
  const meta = doc.querySelector('meta[name=book-version]');
  return meta ? meta.content : '';
}

async function poll() {
  const version = versionOf(document);
  if (!version) return;
  try {
    const answer = await fetch(location.href, { headers: { 'If-None-Match': version }, cache: 'no-store', credentials: 'same-origin' });
    // Read to its end even when empty (a 304), so the request completes.
    const body = await answer.text();
    if (answer.status === 200) {
      const fresh = new DOMParser().parseFromString(body, 'text/html');
      const main = fresh.querySelector('main');
      if (main && versionOf(fresh)) {
        document.querySelector('main').replaceChildren(...main.childNodes);
        document.querySelector('meta[name=book-version]').content = versionOf(fresh);
        document.title = fresh.title;
        bindPage(document);
      }
    }
  } catch (e) {
    // No answer (the server stopped, the signal is gone): try again later.
  }
  setTimeout(poll, PollMs);
}

function bindPage(root) {
  bindGrocery(root);
  bindWakeLock(root);
}

bindPage(document);
setTimeout(poll, PollMs);
